// The browser check of compiled HTML pages: browser_check.js in headless
// Chromium through the npm package playwright-core.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/example_support.h"

namespace example {

// The folder of playwright-core: QUILLO_NODE_MODULES, else the one that
// scripts/test.sh installs into the build directory.
inline std::string NodeModules() {
  const char* given = std::getenv("QUILLO_NODE_MODULES");
  if (given != nullptr && *given != '\0') return given;
  return QUILLO_BUILD_DIR "/node/node_modules";
}

// Why the browser check cannot run here, or empty.
inline std::string MissingTool() {
  if (!Tool("node")) return "Node.js (node) is not installed";
  if (!Tool("chromium") && !Tool("chromium-browser")) return "Chromium (Debian package chromium) is not installed";
  if (!fs::exists(fs::path(NodeModules()) / "playwright-core"))
    return "playwright-core is not installed in " + NodeModules() +
           " (npm install --prefix " QUILLO_BUILD_DIR "/node playwright-core@1)";
  return {};
}

// Checks the HTML pages in `pages` from `page` in the browser check's
// `mode` ("tree", "frames" or "noframes").
inline void CheckPagesInBrowser(const fs::path& pages, const std::string& workingDir, const std::string& page,
                                const std::string& mode) {
  const std::string node = *Tool("node");
  const std::string script = QUILLO_TEST_DIR "/browser_check.js";
  const RunResult check = RunTool({"/usr/bin/env", "NODE_PATH=" + NodeModules(), "timeout", "120", node, script,
                                   pages.string(), page, mode},
                                  workingDir);
  EXPECT_TRUE(check.status.Succeeded()) << mode << "\n" << check.output;
  EXPECT_NE(check.output.find("browser check passed"), std::string::npos) << check.output;
}

inline void CheckInBrowser(const Compiled& out, const std::string& page, const std::string& mode) {
  CheckPagesInBrowser(out.Pages(), out.dir.Path(), page, mode);
}

}  // namespace example
