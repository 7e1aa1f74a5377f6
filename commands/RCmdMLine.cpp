#include "commands/RCmdMLine.h"

IMPLEMENT_DYNAMIC(CRCmdMLine, CRCommand)
