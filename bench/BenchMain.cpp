// SPDX-License-Identifier: GPL-3.0-or-later
// lumostake_bench: the paints, internal routines, checks and store operations of the
// analyzer under Google Benchmark. Besides the --benchmark_* options it takes
//   --table=FILE         write the table rows there (standard output otherwise)
//   --store-folder=DIR   make the store's scratch folder under DIR ($TMPDIR otherwise)

#include "bench/Benchmarks.h"
#include "bench/Figures.h"

#include <QGuiApplication>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Takes --NAME=VALUE out of the arguments; true when it was there.
bool TakeOption(int& argc, char** argv, const char* name, std::string& value)
{
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
            value = argv[i] + prefix.size();
            for (int j = i; j + 1 <= argc; ++j) {
                argv[j] = argv[j + 1];
            }
            --argc;
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::string tablePath;
    std::string storeFolder;
    TakeOption(argc, argv, "table", tablePath);
    TakeOption(argc, argv, "store-folder", storeFolder);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }

    // The painter context needs the application object for its font; the
    // offscreen platform needs no display. The toolkit's notices are not
    // the benchmark's output.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::cerr << "lumostake_bench: " << message.toStdString() << "\n";
        }
    });
    int guiArgc = 1;
    char guiName[] = "lumostake_bench";
    char* guiArgv[] = {guiName, nullptr};
    const QGuiApplication application(guiArgc, guiArgv);

    lumostake::bench::RegisterViewBenchmarks();
    lumostake::bench::RegisterCheckBenchmarks();
    lumostake::bench::RegisterStoreBenchmarks(storeFolder);
    lumostake::bench::RegisterCsvBenchmarks(storeFolder);

    std::ofstream tableFile;
    if (!tablePath.empty()) {
        tableFile.open(tablePath, std::ios::trunc);
        if (!tableFile) {
            std::cerr << "lumostake_bench: cannot write " << tablePath << "\n";
            return 2;
        }
    }
    lumostake::bench::TableReporter reporter(tablePath.empty() ? std::cout : tableFile,
        isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_Defaults : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    tableFile.close();
    return tablePath.empty() || tableFile ? 0 : 1;
}
