// The services of the environment's other parts that the jobs call through
// `JobHooks` and that need no window: the target's help compiler, the
// viewers and the browser, and the pages of Quillo's own documentation.  The
// program and the headless driver install the same ones, so that a job does
// the same work with and without windows.
#pragma once

#include "external/own_documentation.h"

struct Core;
struct JobHooks;

// Fills the service members of `hooks` that are built (the window steps are
// left to the window side).  The services share one state of the external
// programs for the life of `hooks`, and ask their questions and show their
// boxes through the window steps that `hooks` holds when they run.
void InstallServiceHooks(JobHooks& hooks);

// Opens the page of Quillo's own documentation that `topic` names, in the
// browser through `hooks.ViewOutput`, from the copy that the program
// settings' help kind chooses.  When the user's copy lacks the page, the
// user is asked whether to build the documentation now, and job 10 is
// posted on Yes.  Window thread.
void ShowOwnDocumentation(Core& c, JobHooks& hooks, const DocumentationTopic& topic);
