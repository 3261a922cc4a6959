// The Windows help contents file.
#include "writers/cnt_file.h"

#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/output.h"
#include "core/reporter.h"
#include "core/settings_record.h"
#include "generator/generate.h"
#include "generator/heading_tree.h"
#include "generator/html_pages.h"
#include "parser/link_emitter.h"
#include "parser/scanner.h"
#include "platform/paths.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Writes the header lines and then walks the heading tree depth first, with `depth_` as the level
// number in front of each line.
class CntWriter {
 public:
  CntWriter(Core& c, tOutputFile& file) : c_(c), f_(file) {}

  void Write() {
    f_.Write(":Base ");
    f_.Write(ChangeFileExt(c_.MainSourceName, "HLP"));
    f_.Write(kCrLf);
    if (!c_.DocumentTitle.empty()) {
      f_.Write(":Title ");
      WriteCodepageText(c_, f_, c_.DocumentTitle, false);
      f_.Write(kCrLf);
    }
    depth_ = 0;
    WriteEntries(c_.HeadingTree);
  }

 private:
  // Takes the first of a row of siblings. A null pointer writes nothing, which ends the recursion
  // at headings without children and also covers an empty tree. `depth_` is restored on the way
  // out.
  void WriteEntries(const HeadingNode* node) {
    ++depth_;
    for (; node != nullptr; node = node->NextSibling) {
      // The line stays open after the heading text: a topic, a line break or a whole book page
      // completes it.
      f_.Write(std::to_string(depth_) + " ");
      CopySourceTextAt(c_, f_, node->TextPos, false, SourceTextForm::Iso, false);
      if (node->FirstChild != nullptr) {
        // A book, with its own topic as its first page.
        if (!node->EmptyTopic || node->StartsSplit)
          WriteBookPage(*node);
        else
          f_.Write(kCrLf);
      } else if (depth_ == 1 && node->NextSibling == nullptr) {
        // The last top-level heading without subheadings is a book too.
        WriteBookPage(*node);
      } else {
        WriteTopicLine(*node);
      }
      WriteEntries(node->FirstChild);
    }
    --depth_;
  }

  // Ends the book's line first, then adds a page one level deeper. A book on level 1 gets a page
  // on level 2, ahead of its subheadings on that same level.
  void WriteBookPage(const HeadingNode& node) {
    f_.Write(kCrLf);
    f_.Write(std::to_string(depth_ + 1) + " ");
    WriteCodepageText(c_, f_, c_.IniSettings.ContentsGeneralText, false);
    WriteTopicLine(node);
  }

  void WriteTopicLine(const HeadingNode& node) {
    f_.Put('=');
    f_.Write(AnchorName(node.Number, node.ContextId.get()));
    f_.Write(WindowSuffix(c_, node.StartsSplit));
    f_.Write(kCrLf);
  }

  Core& c_;
  tOutputFile& f_;
  int depth_ = 0;
};

}  // namespace

void WriteCntFile(Core& c) {
  Report(c, "Schreibe CNT-Datei...", "Writing CNT file...", false);
  const std::string name = ChangeFileExt(c.MainSourceName, "CNT");
  // Has to come before the file is created, since creating it would already have replaced an input
  // of that name.
  CheckNotRunInput(c, platform::ToFsPath(name), name);
  tOutputFile file;
  CreateOutputChecked(c, file, name);
  CntWriter(c, file).Write();
  CloseOutputChecked(c, file);
}
