// The base of the commands of a 3D window: they work in one 3D view, which
// the window gives them when they become active.
#pragma once

class CR3DView;
class CRCommand;

class CRCommand3D
{
public:
    virtual ~CRCommand3D() = default;
    // The command the 3D window drives (its step, escape and end).
    virtual CRCommand* pGetCommand() = 0;

    CR3DView* m_p3DView = nullptr;
};
