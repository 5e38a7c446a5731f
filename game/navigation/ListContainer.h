// A list of content types as configured data (black lists, no-duplicate lists). JSON form {"List":["A","B"]}.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZephonNavigation {

struct ListContainer
{
    std::vector<std::string> List;

    ListContainer() = default;
    explicit ListContainer(std::vector<std::string> list) : List(std::move(list)) {}

    bool Contains(std::string_view contentType) const
    {
        return std::find(List.begin(), List.end(), contentType) != List.end();
    }
    bool operator==(const ListContainer&) const = default;

    template <class V> void Fields(V& v) { v("List", List); }
};

} // namespace ZephonNavigation
