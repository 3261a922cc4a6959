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

#include "tests/e2e/example_support.h"

namespace {

using namespace example;

// The folder of playwright-core: QUILLO_NODE_MODULES, else the one that
// scripts/test.sh installs into the build directory.
std::string NodeModules() {
  const char* given = std::getenv("QUILLO_NODE_MODULES");
  if (given != nullptr && *given != '\0') return given;
  return QUILLO_BUILD_DIR "/node/node_modules";
}

// Why the browser check cannot run here, or empty.
std::string MissingTool() {
  if (!Tool("node")) return "Node.js (node) is not installed";
  if (!Tool("chromium") && !Tool("chromium-browser")) return "Chromium (Debian package chromium) is not installed";
  if (!fs::exists(fs::path(NodeModules()) / "playwright-core"))
    return "playwright-core is not installed in " + NodeModules() +
           " (npm install --prefix " QUILLO_BUILD_DIR "/node playwright-core@1)";
  return {};
}

void CheckInBrowser(const Compiled& out, const std::string& page, const std::string& mode) {
  const std::string node = *Tool("node");
  const std::string script = QUILLO_TEST_DIR "/browser_check.js";
  const RunResult check = RunTool({"/usr/bin/env", "NODE_PATH=" + NodeModules(), "timeout", "120", node, script,
                               out.Pages().string(), page, mode},
                              out.dir.Path());
  EXPECT_TRUE(check.status.Succeeded()) << mode << "\n" << check.output;
  EXPECT_NE(check.output.find("browser check passed"), std::string::npos) << check.output;
}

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
