#pragma once

// Every command of vigilo-cli, in the order the command list shows them.

#include "tools/cli/CliCommand.h"

#include <vector>

const std::vector<CliCommand> &cliCommands();
