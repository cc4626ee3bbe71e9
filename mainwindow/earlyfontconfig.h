// Fontconfig's start (reading its configuration files and font caches, about a third of the work
// before the window's first frame) on a second thread, while Qt connects to the display. Qt's
// own FcInit() then finds it done.
#pragma once

#include <thread>

class EarlyFontconfig {
public:
    // Starts it; where no thread can be made, Qt starts fontconfig itself later, as without this.
    EarlyFontconfig();
    ~EarlyFontconfig();
    EarlyFontconfig(const EarlyFontconfig&) = delete;
    EarlyFontconfig& operator=(const EarlyFontconfig&) = delete;

    // Returns once fontconfig is started: before anything that may use fonts.
    void Wait();

private:
    std::thread thread_;
};
