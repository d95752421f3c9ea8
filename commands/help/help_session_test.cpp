// The help and report commands reached from the main screen of the running program.
#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "tests/doubles/recording_printer.h"
#include "tests/session/session.h"

namespace dietix {
namespace {

using testing::MakeProduct;

class SupportSession : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Files().files["product.dat"].bytes =
        testing::ProductFile({MakeProduct(1, "Капуста", {{1, 28}, {9, 13}}),
                              MakeProduct(2, "Яблоки", {{1, 47}, {9, 26}})});
    session.Files().files["dietix.exe"].bytes =
        testing::ExecutableWithSettings(testing::DeliveredSettings());
    const std::string help = ToCp866("Натрий: текст.\r\n\r\n\r\nКалий: текст.\r\n");
    session.Files().files["dietix.hlp"].bytes.assign(help.begin(), help.end());
    session.UsePrinter(printer);
    session.StartAtMainScreen();
  }
  bool MainScreenShown() { return session.Text(45, 1, 14) == "СОСТАВ РАЦИОНА"; }

  platform::RecordingPrinter printer;
  testing::Session session;
};

TEST_F(SupportSession, KeyHelpByF1AndSemicolon) {
  for (bool semicolon : {false, true}) {
    if (semicolon)
      session.Key(';');
    else
      session.Extended(59);
    EXPECT_EQ(session.Text(23, 5, 17), "F1 - Экран помощи") << semicolon;
    session.Key(' ');
    EXPECT_TRUE(MainScreenShown());
    EXPECT_EQ(session.Text(23, 5, 17).find("F1 - Экран"), std::string::npos);
  }
  EXPECT_FALSE(session.Finished());
}

TEST_F(SupportSession, ReferenceByAltF1AndH) {
  for (bool h : {false, true}) {
    if (h)
      session.Key('h');
    else
      session.Extended(104);
    EXPECT_EQ(session.Text(32, 3, 6), "Натрий") << h;
    session.Key(13);
    EXPECT_EQ(session.Text(3, 2, 14), "Натрий: текст.");
    EXPECT_EQ(session.Text(3, 6, 21), "Яблоки -  26 мг/100 г");
    EXPECT_EQ(session.Text(3, 7, 22), "Капуста -  13 мг/100 г");
    session.Key(' ');
    EXPECT_TRUE(MainScreenShown());
  }
}

TEST_F(SupportSession, AltPPrintsTheRationAndWritesItToAFile) {
  session.Extended(25);
  EXPECT_EQ(session.Text(32, 11, 11), " На принтер");
  session.Key(13);
  EXPECT_TRUE(MainScreenShown());
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].substr(0, 12), "Dietix v.2.1");

  session.Extended(25);
  session.Extended(80);
  session.Key(13);
  session.Type("итог.txt");
  session.Key(13);
  EXPECT_TRUE(MainScreenShown());
  EXPECT_EQ(session.Files().files.at(ToCp866("итог.txt")).bytes,
            std::vector<std::uint8_t>(printer.jobs[0].begin(), printer.jobs[0].end()));
}

}  // namespace
}  // namespace dietix
