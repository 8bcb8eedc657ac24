// How both programs take the signals they meet from outside.
#pragma once

namespace plat {

// A message written to a pipe whose reader has gone is lost, and the program
// goes on: no SIGPIPE ends it.
void IgnoreBrokenPipes();

// `number` goes to `handler` from now on, unless the program was started with
// it ignored (as under nohup): then it stays ignored. Says whether it was routed.
bool RouteSignalUnlessIgnored(int number, void (*handler)(int));

} // namespace plat
