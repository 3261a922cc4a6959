// The example's HTML pages in headless Chromium, driven by browser_check.js
// through the npm package playwright-core: with frames and the contents tree,
// with frames and the plain contents page, and without frames.  The pages
// load without a script or console error, every page and image they ask for
// exists, a click on a folder of the tree shows its children, and a click on
// an entry opens its page.  Skipped with a message when Node.js, Chromium or
// playwright-core is missing (scripts/test.sh installs all three).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/browser_support.h"

namespace {

using namespace example;

TEST(Browser, FramesetWithContentsTree) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing << ": skipped";
  Compiled out;
  CompileExample(out, "html");
  ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
  CheckInBrowser(out, "Indxf.html", "tree");
}

TEST(Browser, FramesetWithContentsPage) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing << ": skipped";
  Compiled out;
  CompileExample(out, "html", {{"contents tree =", "contents tree = NO/Contents;open;close"}});
  ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
  CheckInBrowser(out, "Indxf.html", "frames");
}

TEST(Browser, PagesWithoutFrames) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing << ": skipped";
  Compiled out;
  CompileExample(out, "html", {}, {"/noframes"});
  ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
  CheckInBrowser(out, "Intro.html", "noframes");
}

}  // namespace
