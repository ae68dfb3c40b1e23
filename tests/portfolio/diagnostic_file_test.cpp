#include "portfolio/diagnostic_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "numeric/bounded_fixture.h"
#include "portfolio/lcp_log.h"
#include "portfolio/lcp_solver.h"
#include "portfolio/no_short_sales_weights.h"
#include "portfolio/planted_files.h"
#include "portfolio/test_folder.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using portfolio_test::TestFolder;

// Writes through the diagnostic writer into the test folder and reads the bytes back.
template <class Body>
std::string written(TestFolder &folder, Body body) {
  quendar::DiagnosticFile f;
  if (!quendar::diagnostic_open(f, "format.txt", true)) return "(not opened)";
  body(f);
  EXPECT_EQ(quendar::diagnostic_close(f), 0);
  return folder.read("format.txt");
}

TEST(DiagnosticFile, FixedAsPrintfWritesIt) {
  TestFolder folder;
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char *want;  // "%10.3f" worked out by hand from the double's exact value
  } cases[] = {
      {1.0 / 3, "     0.333"}, {-2.0 / 3, "    -0.667"}, {-1.0, "    -1.000"}, {0.0, "     0.000"},
      {-0.0, "    -0.000"},   {0.0625, "     0.062"},  // an exact tie goes to the even digit
      {0.0005, "     0.001"},                         // 0.0005 is stored a little above the tie
      {1e20, "100000000000000000000.000"}, {1e23, "99999999999999991611392.000"},  // exact digits
      {std::nan(""), "       nan"}, {-std::nan(""), "       nan"}, {inf, "       inf"}, {-inf, "      -inf"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(written(folder, [&](quendar::DiagnosticFile &f) { quendar::diagnostic_fixed(f, c.value, 10, 3); }),
              c.want);
}

TEST(DiagnosticFile, ExponentWithThreeDigits) {
  TestFolder folder;
  const struct {
    double value;
    const char *want;  // "%14.10E" with the exponent as a sign and three digits
  } cases[] = {
      {0.05, "5.0000000000E-002"},       {-1234.5, "-1.2345000000E+003"}, {0.0, "0.0000000000E+000"},
      {1e100, "1.0000000000E+100"},      {1e-300, "1.0000000000E-300"},   {5e-324, "4.9406564584E-324"},
      {2.0 / 3, "6.6666666667E-001"},    {std::nan(""), "           nan"},
      {-std::numeric_limits<double>::infinity(), "          -inf"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(written(folder, [&](quendar::DiagnosticFile &f) { quendar::diagnostic_exponent(f, c.value, 14, 10); }),
              c.want);
}

TEST(DiagnosticFile, LineBreaksAreCrLfAndIntegersRightAligned) {
  TestFolder folder;
  EXPECT_EQ(written(folder,
                    [](quendar::DiagnosticFile &f) {
                      quendar::diagnostic_text(f, "a\nb\n");
                      quendar::diagnostic_int(f, 7, 3);
                      quendar::diagnostic_int(f, -12, 4);
                      quendar::diagnostic_int(f, 123456, 3);
                    }),
            "a\r\nb\r\n  7 -12123456");
  // A record longer than the writer's buffer arrives whole.
  std::string want;
  for (int i = 0; i < 3000; ++i) want += "0123456789\r\n";
  EXPECT_EQ(written(folder,
                    [](quendar::DiagnosticFile &f) {
                      for (int i = 0; i < 3000; ++i) quendar::diagnostic_text(f, "0123456789\n");
                    }),
            want);
}

TEST(GrowthDump, ExactBytesAndRewrite) {
  TestFolder folder;
  folder.write("Growth.txt", "an older and much longer dump that is replaced\r\n");
  const double array[] = {0.05, 0.10, 0.04, 0.01, 0.01, 0.09};
  double w[2] = {7, 7};
  EXPECT_EQ(quendar::WGrowthSSN(array, w, 2), 1);
  EXPECT_EQ(folder.read("Growth.txt"),
            "   2 \r\n 5.0000000000E-002\r\n 1.0000000000E-001\r\n 4.0000000000E-002\r\n 1.0000000000E-002"
            "\r\n 1.0000000000E-002\r\n 9.0000000000E-002");
  // A rejected count dumps nothing.
  folder.write("Growth.txt", "kept");
  EXPECT_EQ(quendar::WGrowthSSN(array, w, 0), 1);
  EXPECT_EQ(folder.read("Growth.txt"), "kept");
}

TEST(GrowthDump, MissingFolderSkipsTheDumpWithTheSameWeights) {
  const double array[] = {0.05, 0.10, 0.04, 0.01, 0.01, 0.09};
  double with[2] = {7, 7}, without[2] = {8, 8};
  {
    TestFolder folder;
    quendar::WGrowthSSN(array, with, 2);
    EXPECT_TRUE(folder.exists("Growth.txt"));
  }
  {
    portfolio_test::AbsentFolder absent;
    quendar::WGrowthSSN(array, without, 2);
    EXPECT_FALSE(quendar::diagnostic_folder_present());
  }
  EXPECT_EQ(with[0], without[0]);
  EXPECT_EQ(with[1], without[1]);
}

TEST(DiagnosticFile, BuildFolder) {
  quendar::set_diagnostic_folder(nullptr);
#if defined(_WIN32)
  // The tests run in a prefix without c:\temp, so the exports they call write nothing.
  EXPECT_FALSE(quendar::diagnostic_folder_present()) << "c:\\temp exists in this prefix";
#else
  // The default Linux build has no diagnostic folder: nothing can be opened.
  EXPECT_FALSE(quendar::diagnostic_folder_present());
  quendar::DiagnosticFile f;
  EXPECT_FALSE(quendar::diagnostic_open(f, "LogC.txt", false));
#endif
}

// What stands at the file's name is written only when it is a regular file.
TEST(DiagnosticFile, OnlyRegularFilesAreWritten) {
  TestFolder folder;
  quendar::DiagnosticFile f;
#if defined(_WIN32)
  ASSERT_TRUE(CreateDirectoryA(folder.file("LogC.txt").c_str(), nullptr));
  EXPECT_FALSE(quendar::diagnostic_open(f, "LogC.txt", false));
  const std::string target = folder.file("target.txt");
  folder.write("target.txt", "target");
  const std::string link = folder.file("Growth.txt");
  // Some Windows layers accept the call without making a link: look before relying on it.
  const bool made = CreateSymbolicLinkA(link.c_str(), target.c_str(), 0);
  const DWORD attributes = GetFileAttributesA(link.c_str());
  if (!made || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    GTEST_SKIP() << "symbolic links cannot be made here";
  EXPECT_FALSE(quendar::diagnostic_open(f, "Growth.txt", true));
  EXPECT_EQ(folder.read("target.txt"), "target");
#else
  // A symbolic link is not followed, whether its target exists or not.
  folder.write("target.txt", "target");
  ASSERT_EQ(symlink(folder.file("target.txt").c_str(), folder.file("LogC.txt").c_str()), 0);
  ASSERT_EQ(symlink(folder.file("nowhere.txt").c_str(), folder.file("Growth.txt").c_str()), 0);
  EXPECT_FALSE(quendar::diagnostic_open(f, "LogC.txt", false));
  EXPECT_FALSE(quendar::diagnostic_open(f, "Growth.txt", true));
  EXPECT_EQ(folder.read("target.txt"), "target");
  EXPECT_FALSE(folder.exists("nowhere.txt"));
  // A FIFO does not block the open and is refused; so is a folder.
  ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(quendar::diagnostic_open(f, "fifo", false));
  ASSERT_EQ(mkdir(folder.file("dir").c_str(), 0700), 0);
  EXPECT_FALSE(quendar::diagnostic_open(f, "dir", false));
  // A new file is made for the owner only.
  ASSERT_TRUE(quendar::diagnostic_open(f, "new.txt", false));
  EXPECT_EQ(quendar::diagnostic_close(f), 0);
  struct stat st;
  ASSERT_EQ(stat(folder.file("new.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
}

// Every way of writing at both names: appending and rewriting opens, a solve's
// log records and a growth dump. Checks the solve's weight (x = 1 for w = z - 1)
// is unaffected.
void write_at_both_names() {
  for (const char *name : {"LogC.txt", "Growth.txt"})
    for (bool rewrite : {false, true}) {
      quendar::DiagnosticFile f;
      EXPECT_FALSE(quendar::diagnostic_open(f, name, rewrite)) << name << (rewrite ? " rewritten" : " appended");
      quendar::diagnostic_close(f);
    }
  quendar_test::Matrix am(1, {1.0});
  quendar_test::Vector q(1, {-1.0}), x(1);
  double objective = 0;
  EXPECT_EQ(quendar::SolveLcp(1, 1, am.m, q.v, x.v, &objective), 1);
  EXPECT_EQ(x.v[1], 1.0);
  const double array[] = {0.05, 0.10, 0.04, 0.01, 0.01, 0.09};
  double w[2] = {7, 7};
  EXPECT_EQ(quendar::WGrowthSSN(array, w, 2), 1);
}

// A file that was there already with a second name is left byte for byte as it
// was, under both names; with its second name gone it is written again.
TEST(DiagnosticFile, FileWithTwoLinksIsLeftAlone) {
  TestFolder folder;
  folder.write("log_target.txt", "someone's log\r\n");
  folder.write("growth_target.txt", "someone's dump\r\n");
  ASSERT_TRUE(portfolio_test::make_hard_link(folder.file("log_target.txt"), folder.file("LogC.txt")));
  ASSERT_TRUE(portfolio_test::make_hard_link(folder.file("growth_target.txt"), folder.file("Growth.txt")));
  ASSERT_EQ(portfolio_test::link_count(folder.file("LogC.txt")), 2u);
  write_at_both_names();
  for (const char *name : {"LogC.txt", "log_target.txt"}) EXPECT_EQ(folder.read(name), "someone's log\r\n");
  for (const char *name : {"Growth.txt", "growth_target.txt"}) EXPECT_EQ(folder.read(name), "someone's dump\r\n");
  EXPECT_EQ(portfolio_test::link_count(folder.file("Growth.txt")), 2u);

  // The refused opens released the files' lock: the single-link file is written.
  std::remove(folder.file("growth_target.txt").c_str());
  ASSERT_EQ(portfolio_test::link_count(folder.file("Growth.txt")), 1u);
  quendar::DiagnosticFile f;
  ASSERT_TRUE(quendar::diagnostic_open(f, "Growth.txt", false));
  quendar::diagnostic_text(f, "+");
  EXPECT_EQ(quendar::diagnostic_close(f), 0);
  EXPECT_EQ(folder.read("Growth.txt"), "someone's dump\r\n+");
}

// A file at the name owned by another user, though writable by all, is left as
// it was: same bytes, same owner.
TEST(DiagnosticFile, FileOfAnotherUserIsLeftAlone) {
  TestFolder folder;
  folder.write("LogC.txt", "another user's log\r\n");
  folder.write("Growth.txt", "another user's dump\r\n");
  for (const char *name : {"LogC.txt", "Growth.txt"})
    if (!portfolio_test::give_to_other_user(folder.file(name)))
      GTEST_SKIP() << "a file cannot be handed to another user here (Linux: not root; Windows: not wine as root)";
  write_at_both_names();
  EXPECT_EQ(folder.read("LogC.txt"), "another user's log\r\n");
  EXPECT_EQ(folder.read("Growth.txt"), "another user's dump\r\n");
#if !defined(_WIN32)
  struct stat st;
  ASSERT_EQ(stat(folder.file("LogC.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_mode & 0777, 0666u);
#endif
}

TEST(DiagnosticFile, AppendExtendsAndRewriteReplaces) {
  TestFolder folder;
  folder.write("x.txt", "old");
  quendar::DiagnosticFile f;
  ASSERT_TRUE(quendar::diagnostic_open(f, "x.txt", false));
  quendar::diagnostic_text(f, "+new");
  quendar::diagnostic_close(f);
  EXPECT_EQ(folder.read("x.txt"), "old+new");
  ASSERT_TRUE(quendar::diagnostic_open(f, "x.txt", true));
  quendar::diagnostic_text(f, "z");
  quendar::diagnostic_close(f);
  EXPECT_EQ(folder.read("x.txt"), "z");
}

}  // namespace
