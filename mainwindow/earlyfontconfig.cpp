#include "mainwindow/earlyfontconfig.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

EarlyFontconfig::EarlyFontconfig() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

EarlyFontconfig::~EarlyFontconfig() { Wait(); }

void EarlyFontconfig::Wait() {
    if (thread_.joinable()) thread_.join();
}
