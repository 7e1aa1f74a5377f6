// "Draw rectangle": axis-parallel rectangles from two diagonal corners,
// one after the other until Escape at a first corner. Each new rectangle
// takes the border and filling of the last one made.
#pragma once

#include "commands/RCommand.h"

class CRRectangle;

class CRCmdRectangle2Pnt : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdRectangle2Pnt)
public:
    explicit CRCmdRectangle2Pnt(UINT nId);

    void vDo() override;
    void vOnEscape() override;
    void vDrawRubberBand() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    // One for every rectangle command of the run.
    static BOOL s_bShowProps;

    CGPoint m_ptFirst;
    CGPoint m_ptSecond;
    CGPoint m_ptSavedLast;

private:
    void vCreateRectangle();
};
