// Putting one copy's saved changes onto a store another copy saved meanwhile, when only the
// files are at hand (a browser tab learns of another tab's save after its own file is written).
#pragma once

#include <string>
#include <string_view>

namespace eng {

// `mine` is this copy's file, `base` what this copy last took in from the shared store, `theirs`
// what the shared store holds now. Returns `theirs` with every key on which `mine` differs from
// `base` set (or removed) as in `mine`. A `base` or `mine` that is not a store counts as empty;
// a `theirs` that is not one leaves `mine` as it is.
std::string mergeSavedStore(std::string_view base, std::string_view mine, std::string_view theirs);

}  // namespace eng
