#include "cli/cli_output.h"

#include <QString>

#include <cstdio>

namespace proletnik::cli {

void writeOut(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void printError(std::string_view subcommand, std::string_view message) {
    std::string line = "proletnik ";
    line.append(subcommand).append(": ").append(message).append("\n");
    std::fflush(stdout);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int usageError(std::string_view subcommand, std::string_view message) {
    printError(subcommand, message);
    return ExitUsage;
}

std::string toUtf8(const QString& text) {
    return text.toStdString();
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string inQuotes(std::string_view text) {
    std::string q = "'";
    q.append(text).append("'");
    return q;
}

} // namespace proletnik::cli
