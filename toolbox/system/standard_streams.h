// The three standard streams of the process, made safe to use before anything is opened.
//
// A stream that the process was started without (closed by the caller, as `>&-` does) would
// otherwise be taken by the next file the program opens: console lines would then go into
// that file. KeepStandardStreamsOpen puts /dev/null in the place of every closed one and says
// which were closed, so that the program can count a closed standard output as output it could
// not write.
#pragma once

namespace parvex {

struct ClosedStandardStreams {
  bool input = false;
  bool output = false;
  bool error = false;
};

ClosedStandardStreams KeepStandardStreamsOpen();

}  // namespace parvex
