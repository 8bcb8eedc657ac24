// Why the settings program's toolkit cannot start, or did not. Before it
// starts only its plugins are read (without loading them): a platform it has
// no plugin for would make it abort the program with advice to reinstall it.
// Whether a display answers is the toolkit's own start to find out; the
// reasons for a display are put into words once that start has failed or its
// time limit has run out, and no display is ever opened here.
#pragma once

#include <string>

#include "ToolkitOptions.h"

namespace config {

// Before the start: empty when one of the platforms the toolkit will try has
// its plugin; otherwise why none can start ("no platform is named", "the
// toolkit has no platform "xbc" (installed: …)").
std::string WhyTheToolkitCannotStart(const ToolkitOptions& options);

// Once the toolkit's start has failed, its fatal message being
// `toolkitSaid`: why each platform tried did not start ("no display: DISPLAY
// is not set" for xcb, "no display: cannot open Wayland display wayland-0"
// for wayland, "the toolkit cannot start: …" in the toolkit's words for any
// other), each led by its platform's name when the toolkit tried more than
// one it was told to.
std::string WhyTheToolkitDidNotStart(const ToolkitOptions& options, const std::string& toolkitSaid);

// When the toolkit's start ran out of time: the displays its platforms were
// started with, each as not answering.
std::string WhyTheToolkitDoesNotAnswer(const ToolkitOptions& options);

// The head of the program's line on a toolkit that cannot start, naming the
// platform named, escaped: "VelmoraConfig: QT_QPA_PLATFORM=xcb: ".
std::string ToolkitLineHead(const ToolkitOptions& options);

} // namespace config
