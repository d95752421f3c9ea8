#include "platform/image_detection.h"

#include <gtest/gtest.h>

namespace dietix::platform {
namespace {

struct ReplyCase {
  const char* terminal;
  std::string replies;
  ImageProtocol expected;
};

TEST(ImageDetection, ChoiceFromRecordedReplies) {
  const ReplyCase cases[] = {
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[4;500;800t\x1b[?62;c", ImageProtocol::Kitty},
      {"kitty with sixel too", "\x1b_Gi=31;OK\x1b\\\x1b[?1;0;1024S\x1b[?62;4;22c",
       ImageProtocol::Kitty},
      {"kitty refusing", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;c", ImageProtocol::None},
      {"xterm vt340", "\x1b[?1;0;1024S\x1b[?2;0;640;480S\x1b[4;384;640t\x1b[?63;1;2;4;6;9;15;22c",
       ImageProtocol::Sixel},
      {"mlterm", "\x1b[?63;1;2;3;4;7;29c", ImageProtocol::Sixel},
      {"xterm vt420 (64 is not 4)", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", ImageProtocol::None},
      {"sixel only as last parameter", "\x1b[?62;4c", ImageProtocol::Sixel},
      {"linux console", "\x1b[?6c", ImageProtocol::None},
      {"tmux itself", "\x1b[?1;2c", ImageProtocol::None},
      {"nothing", "", ImageProtocol::None},
      {"unterminated attributes", "\x1b[?62;4", ImageProtocol::None},
  };
  for (const ReplyCase& c : cases)
    EXPECT_EQ(ChooseImageProtocol(c.replies), c.expected) << c.terminal;
}

TEST(ImageDetection, WaitEndsWithTheDeviceAttributesReply) {
  EXPECT_FALSE(RepliesComplete(""));
  EXPECT_FALSE(RepliesComplete("\x1b_Gi=31;OK\x1b\\"));
  EXPECT_FALSE(RepliesComplete("\x1b[?1;0;1024S\x1b[?62;4"));
  EXPECT_TRUE(RepliesComplete("\x1b[?1;0;1024S\x1b[?62;4c"));
  // The query asks the attributes last, so their reply comes after the others.
  const std::string query = ImageQuery();
  EXPECT_EQ(query.rfind("\x1b[c"), query.size() - 3);
  EXPECT_NE(query.find("\x1b_G"), std::string::npos);
  EXPECT_NE(query.find("a=q"), std::string::npos);
  EXPECT_NE(query.find("\x1b[?2;1;0S"), std::string::npos);
  EXPECT_NE(query.find("\x1b[14t"), std::string::npos);
}

TEST(ImageDetection, TmuxPassthrough) {
  EXPECT_TRUE(TmuxPassthroughAllowed("on\n"));
  EXPECT_TRUE(TmuxPassthroughAllowed("all"));
  EXPECT_FALSE(TmuxPassthroughAllowed("off\n"));
  EXPECT_FALSE(TmuxPassthroughAllowed(""));
}

// The replies as xterm (-ti vt340, 10 x 20 cells, no window reports) and kitty sent them.
TEST(ImageDetection, PixelSizesFromTheReplies) {
  const ReplyGeometry xterm =
      ParseReplyGeometry("\x1b[?2;0;800;500S\x1b[?63;1;2;4;6;9;15;16;22;28c");
  EXPECT_EQ(xterm.textWidth, 0);
  EXPECT_EQ(xterm.sixelMaxWidth, 800);
  EXPECT_EQ(xterm.sixelMaxHeight, 500);
  const ReplyGeometry kitty = ParseReplyGeometry("\x1b[4;400;639t\x1b[?62;c");
  EXPECT_EQ(kitty.textWidth, 639);
  EXPECT_EQ(kitty.textHeight, 400);
  EXPECT_EQ(kitty.sixelMaxWidth, 0);
  // A refused geometry query (status 3) and a truncated reply tell nothing.
  const ReplyGeometry refused = ParseReplyGeometry("\x1b[?2;3;0S\x1b[4;500");
  EXPECT_EQ(refused.sixelMaxWidth, 0);
  EXPECT_EQ(refused.textWidth, 0);
}

}  // namespace
}  // namespace dietix::platform
