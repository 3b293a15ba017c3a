#include "gui/app/CVigiloApp.h"

int main(int argc, char *argv[])
{
    CVigiloApp app(argc, argv);
    return app.run();
}
