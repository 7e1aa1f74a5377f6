#include "commands/RCommand.h"

IMPLEMENT_DYNAMIC(CRCommand, CObject)
