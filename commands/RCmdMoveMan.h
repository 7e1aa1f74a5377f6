// Several whole objects dragged together by the mouse, each keeping its
// place relative to the others; with Ctrl held at the release a copy stays
// where each one started.
#pragma once

#include "commands/RCommand.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxColl.h"

class CRSelAr;

class CRCmdMoveMan : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdMoveMan)
public:
    // Takes the objects of the selection, which it empties and deletes.
    CRCmdMoveMan(UINT nID, CRSelAr* pSelection);
    ~CRCmdMoveMan() override;

    void vDo() override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vOnEscape() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bAllowUndo() override { return false; }

    CRSelAr* pSel = nullptr;
    CObArray aCopies;
    CGPointArray aCentres;
    CGPoint ptBase;
    int bDone = 0;

protected:
    // Every object in XOR on the active view: twice leaves the picture as
    // it was.
    void vDrawXor();
    void vPlaceAt(const CGPoint& pt);
};
