#pragma once

// The batch from its input to its output, one record at a time: each row is written as soon
// as its record has been calculated, so that memory stays bounded whatever the size of the
// input and a slow writer into the input sees the rows arrive.

#include <functional>
#include <string_view>

namespace proletnik::cli {

class ByteSource;
class OutputStream;

enum class BatchFormat { Csv, Json };

struct BatchStreams {
    ByteSource& input;
    OutputStream& output;
    // One line without its end, for each message that is not a row of the output.
    std::function<void(std::string_view)> error;
};

// Reads the header and every record, writes the rows in `format` (CSV with the input's
// separator, or one JSON array that is whole whenever the run ends). Returns the exit
// status: 0 when every row succeeded, 1 when a row failed or the output could not take the
// rows (the rest is then not read), 2 when the input was refused: no header, a bad header,
// a record over MaximumRecordSize or an input that cannot be read (the rows before it stand).
int runBatchStream(const BatchStreams& streams, BatchFormat format);

} // namespace proletnik::cli
