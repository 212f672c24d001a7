// The layout step keeps every text exactly: entities, ";" (which every entity holds),
// quotes, backslashes and Polish letters; and a layout with no tab stops still makes
// valid tables.

#include <gtest/gtest.h>

#include <string_view>

#include "StoredLayout.h"

namespace {

using namespace stored_layout;

TEST(StoredLayoutStep, KeepsEveryTextExactly) {
    EXPECT_EQ(std::wstring_view(Form.Caption), L"Okno \"próbne\"; a&b");
    ASSERT_EQ(std::size(Controls), 3u);
    EXPECT_EQ(std::wstring_view(Controls[0].Text), L"Fibonacci & sort: a;b");
    ASSERT_EQ(Controls[1].Items.size(), 2u);
    EXPECT_EQ(std::wstring_view(Controls[1].Items[0]), L"jeden;dwa");
    EXPECT_EQ(std::wstring_view(Controls[1].Items[1]), L"<zażółć> 'gęślą'");
    EXPECT_EQ(std::wstring_view(Controls[1].Text), Controls[1].Items[1]);
    EXPECT_EQ(std::wstring_view(Controls[2].Text),
              L"C:\\users\\Watki\\ \u0105\u0105\U0001F600 \"x\" \\ \tend");
}

TEST(StoredLayoutStep, MakesTablesOfNoEntriesAndAWindowOrder) {
    EXPECT_TRUE(TabOrder.empty());
    ASSERT_EQ(std::size(WindowOrder), 3u);
    // Without tab stops the window order is the layout's.
    EXPECT_EQ(std::wstring_view(WindowOrder[0]), L"Label1");
    EXPECT_EQ(std::wstring_view(WindowOrder[1]), L"ComboBox1");
    EXPECT_EQ(std::wstring_view(WindowOrder[2]), L"Label2");
    EXPECT_TRUE(Clicks.empty());
}

}  // namespace
