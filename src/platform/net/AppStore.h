#pragma once
// The app store's details page of an application, and this game's own identifier there.
#include <string>
#include <string_view>

namespace um {

// The identifier this game is published under.
const char* ownAppIdentifier();
// Whether `id` has the form of an application identifier: two or more dot-separated parts of
// letters, digits and underscores, each starting with a letter; at most 150 characters.
bool isAppIdentifier(std::string_view id);
// The store's page of `id` (an https address).
std::string storePageUrl(std::string_view id);

}  // namespace um
