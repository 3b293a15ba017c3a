#include "gui/app/CVigiloApp.h"

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    // Answered before the application object, so that it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vigilo %s\n", VIGILO_VERSION);
        return 0;
    }
    CVigiloApp app(argc, argv);
    return app.run();
}
