#include "tools/cli/CliCommands.h"

#include "tools/cli/DatabaseCommands.h"
#include "tools/cli/LockCommands.h"
#include "tools/cli/ReportCommands.h"

const std::vector<CliCommand> &cliCommands()
{
    static const std::vector<CliCommand> commands = [] {
        // One line per group of commands (a single command is a group of
        // one), in the order the command list shows them.
        const std::vector<std::vector<CliCommand>> groups{
            lockCommands(),
            reportCommands(),
            databaseCommands(),
        };
        std::vector<CliCommand> all;
        for (const std::vector<CliCommand> &group : groups)
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return commands;
}
