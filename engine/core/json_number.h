// Numbers read from stored JSON, checked against the type they go into before any conversion.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace eng {

// The value of `j` as T when T holds it exactly: integers must be whole and in range (a float
// form such as 3.0 is accepted), floating-point values finite and within T's range, booleans
// true or false. Anything else, a string or null included, gives nothing. Never converts out
// of range, so stored files cannot trigger an undefined conversion.
template <class T, class Json>
std::optional<T> checkedNumber(const Json& j) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) return j.template get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            auto v = j.template get<std::uint64_t>();
            if (std::in_range<T>(v)) return static_cast<T>(v);
        } else if (j.is_number_integer()) {
            auto v = j.template get<std::int64_t>();
            if (std::in_range<T>(v)) return static_cast<T>(v);
        } else if (j.is_number_float()) {
            double d = j.template get<double>();
            // Bounds are powers of two, exact as doubles: [min, max + 1).
            const double lo = static_cast<double>(std::numeric_limits<T>::min());
            const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
            if (std::isfinite(d) && d == std::trunc(d) && d >= lo && d < hi) return static_cast<T>(d);
        }
        return std::nullopt;
    } else {
        static_assert(std::is_floating_point_v<T>, "checkedNumber reads booleans, integers and floats");
        if (!j.is_number()) return std::nullopt;
        double d = j.template get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(d);
    }
}

}  // namespace eng
