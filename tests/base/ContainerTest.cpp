#include "platform/engine/base/container/Link.h"
#include "platform/engine/base/container/Map.h"
#include "platform/engine/base/container/Tree.h"

#include <gtest/gtest.h>

#include <memory>

namespace C4 {
namespace {

struct Item : Tree<Item>, MapElement<char, Item>, LinkTarget {
    explicit Item(char letter) : name(letter) {}
    char name;
};

struct ContainerTest : testing::Test {
    ContainerTest() {
        for (char name : std::string_view("abcd")) {
            items[name] = std::make_unique<Item>(name);
        }
    }

    /// The names that a walk visits when it deletes the `victims` on meeting 'b'.
    std::string WalkDeleting(const auto& container, std::string_view victims) {
        std::string visited;
        for (Item& item : container) {
            visited += item.name;
            for (char victim : item.name == 'b' ? victims : "") {
                items.erase(victim);
            }
        }
        return visited;
    }

    std::map<char, std::unique_ptr<Item>> items;
};

struct Deletion {
    std::string_view victims;
    std::string_view visited;
};

struct WalkTest : ContainerTest, testing::WithParamInterface<Deletion> {};

TEST_P(WalkTest, ListSurvivesDeletions) {
    List<Item> list;
    for (auto& [name, item] : items) {
        list.Append(item.get());
    }
    EXPECT_EQ(WalkDeleting(list, GetParam().victims), GetParam().visited);
    EXPECT_EQ(list.GetElementCount(), items.size());
}

TEST_P(WalkTest, MapSurvivesDeletions) {
    Map<char, Item> map;
    for (char name : std::string_view("dbca")) {
        map.Insert(name, items[name].get());
    }
    EXPECT_FALSE(map.Insert('a', items['b'].get()));
    EXPECT_EQ(WalkDeleting(map, GetParam().victims), GetParam().visited);
    EXPECT_EQ(map.GetElementCount(), items.size());
}

INSTANTIATE_TEST_SUITE_P(Victims, WalkTest,
                         testing::Values(Deletion{"b", "abcd"}, Deletion{"c", "abd"}, Deletion{"bac", "abd"},
                                         Deletion{"abcd", "ab"}));

TEST_F(ContainerTest, WalkEndsWhenItsListDies) {
    auto list = std::make_unique<List<Item>>();
    list->Append(items['a'].get());
    list->Append(items['b'].get());
    int visits = 0;
    for ([[maybe_unused]] Item& item : *list) {
        ++visits;
        list.reset();
    }
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(items['b']->GetOwningList(), nullptr);
}

TEST_F(ContainerTest, TreeWalksDepthFirstAndRefusesCycles) {
    Item& root = *items['a'];
    root.AppendSubnode(items['d'].get());
    root.PrependSubnode(items['b'].get());
    items['b']->AppendSubnode(items['c'].get());
    EXPECT_FALSE(items['c']->AppendSubnode(&root));

    std::string order;
    for (Item* item = &root; item; item = root.GetNextNode(item)) {
        order += item->name;
    }
    EXPECT_EQ(order, "abcd");
    EXPECT_EQ(items['b']->GetNextNode(items['c'].get()), nullptr);

    items.erase('b');
    EXPECT_EQ(items['c']->GetSuperNode(), nullptr);
    EXPECT_EQ(root.GetFirstSubnode(), items['d'].get());
}

TEST_F(ContainerTest, LinksClearWhenTheirTargetDies) {
    std::vector<Link<Item>> links(3, items['a'].get());
    links[1] = items['b'].get();
    links.resize(100);
    items.erase('a');
    EXPECT_FALSE(links[0]);
    EXPECT_EQ(links[1]->name, 'b');
    EXPECT_FALSE(links[2]);
}

} // namespace
} // namespace C4
