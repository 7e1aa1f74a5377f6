// The dimension-line command: measures between picked points and places
// the dimension line.
#pragma once

#include "commands/RCommand.h"

class CRObject;

class CRCmdMLine : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdMLine)
public:
    CRCmdMLine() = default;

    // The model viewport the measure points were picked in; the snap buffer
    // sets it whenever its search passes one. Not owned.
    CRObject* m_pViewPort = nullptr;
};
