// Tables of the output pass.
//
// Minimal form: the table command and the table writer live here too.
#include "generator/tables.h"

#include "core/core_state.h"
#include "generator/dot_commands.h"
#include "generator/run_state.h"
#include "generator/running_text.h"

void ScanTableLine(Core& c) { WriteBodyChar(c, c.CurChar); }

void HandleTableCommand(Core& c) {
  GeneratorRunState& g = *c.Run;
  if (DotArgMissing(c)) {
    g.TableOpen = 0;
    return;
  }
  g.TableOpen = 1;
  g.TableOptionTe = 0;
  g.TableOptionTw = 0;
  g.TablePosition = 0;
}
