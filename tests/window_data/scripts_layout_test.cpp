// The script groups on the Scripts page: caption and widths by channel type.
#include "ostrel/window/scripts_layout.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace project;

namespace {

TEST(ScriptsLayoutTest, GroupsFollowTheChannelType) {
  struct Row {
    ChannelType type;
    std::string_view caption;
    int groupWidth, memoWidth;
  };
  const Row rows[] = {{ChannelType::Binary, "Binary Output", 73, 57},
                      {ChannelType::Blinds, "Blind Output", 146, 129},
                      {ChannelType::Fancoil, "Fancoil Output", 219, 201},
                      {ChannelType::ThermValve, "Therm. Valve", 73, 57}};
  for (const Row& row : rows) {
    const auto layout = ScriptGroupLayoutOf(row.type);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->caption, row.caption);
    EXPECT_EQ(layout->groupWidth, row.groupWidth);
    // Binary and ThermValve come out at the 57 passed in, while the wider Blinds and Fancoil
    // groups widen their memos to 129 and 201.
    EXPECT_EQ(ScriptMemoWidth(*layout, 57), row.memoWidth);
  }
  // A channel of type None gets no script group, so the optional is empty.
  EXPECT_FALSE(ScriptGroupLayoutOf(ChannelType::None));
}

}  // namespace
