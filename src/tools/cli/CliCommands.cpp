#include "tools/cli/CliCommands.h"

#include "tools/cli/LockCommands.h"
#include "tools/cli/ReportCommands.h"

const std::vector<CliCommand> &cliCommands()
{
    static const std::vector<CliCommand> commands = [] {
        std::vector<CliCommand> all;
        // One line per group of commands.
        for (std::vector<CliCommand> group : {lockCommands(), reportCommands()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return commands;
}
