// Casting a component to one of its bases or interfaces without a dynamic_cast per call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

class Component;

namespace detail {
// A small number for each concrete component type, handed out on first sight.
uint32_t componentTypeNumber(const std::type_info& type);
}  // namespace detail

// The component as a T, or null. dynamic_cast answers once per concrete type; after that the
// answer is an offset in a table indexed by the component's type number, so lookups by type cost
// two loads instead of a walk through the type's bases with name compares.
template <class T>
T* componentCast(Component* c);

}  // namespace eng
