#include "report/report_template.h"

#include "report/text_lines.h"
#include "report/windows1251.h"

#include <QFile>

// Outside any namespace: the resource's registration function is global.
static void initResources() {
    Q_INIT_RESOURCE(proletnik);
}

namespace proletnik {

ReportTemplate ReportTemplate::fromText(std::string_view windows1251) {
    return ReportTemplate(splitLines(windows1251));
}

ReportTemplate ReportTemplate::load() {
    initResources();
    QFile file(QStringLiteral(":/Str3.html"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const std::string utf8 = file.readAll().toStdString();

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string_view line(utf8.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(toWindows1251(line));
        start = end + 1;
    }
    return ReportTemplate(std::move(lines));
}

} // namespace proletnik
