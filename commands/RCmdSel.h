// Selecting objects: the idle state of the program. The main frame starts a
// new one whenever a command ends and nothing waits, so a click or a window
// always selects when no other command runs. Other subsystems derive their
// own picking commands from these.
#pragma once

#include "commands/RCommand.h"
#include "core/GRect.h"
#include "platform/afx/AfxColl.h"

class CObArray;
class CRPointBuffer;
class CRuntimeClass;

class CRCmdSel : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdSel)
public:
    // Starts with an empty selection and asks for the first pick at once.
    explicit CRCmdSel(UINT nID);

    void vOnEscape() override;
    void vOnExecute() override;
    void vOnCalculator() override;
    void vDrawRubberBand() override;
    void vDo() override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vSetCurPos(const CGPoint& pt) override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    UINT nMapMessageId(UINT nID) override;

    // In the idle state a click picks trusses only; windows take any kind.
    virtual bool bAccept(CRObject* pObject);
    virtual void vSelectAt(const CGPoint& pt);
    virtual void vSelectWindow(const CGRect& rc, bool bCrossing, double dWinAngle);
    virtual void vSelectInRect(CRPointBuffer& buffer, const CGRect& rc, bool bCrossing, double dWinAngle);
    virtual UINT nGetPromptId();

    // Press and release further apart than one view unit make a window.
    bool bIsWindowDrag() const;
    // Dragged towards smaller x of the window's own frame.
    bool bIsCrossing() const;

    CGPoint ptWinStart;
    CGPoint ptWinEnd;
    BOOL bButtonDown = 0;
    CGPoint ptSide1;
    CGPoint ptSide2;
    double dAngle = 0.0;
    double dAngleOffset = 0.0;
    BOOL bRotating = 0;
    BOOL bStartRotate = 0;
    // Derived commands that hand the selection on keep it at the end.
    BOOL bKeepSelection = 0;

protected:
    // The objects whose selection changed are drawn again on every view of
    // the document, or the views are told to redraw.
    void vRefreshViews(const CObArray& aSelected, const CObArray& aDeselected);
};

// A selection command that takes objects of exactly one class.
class CRCmdClassSel : public CRCmdSel
{
    DECLARE_DYNAMIC(CRCmdClassSel)
public:
    // Without a class every object is taken.
    CRCmdClassSel(UINT nID, CRuntimeClass* pClass);

    void vOnEscape() override;
    void vOnExecute() override;
    void vTerminate() override;
    bool bAccept(CRObject* pObject) override;
    void vSelectWindow(const CGRect& rc, bool bCrossing, double dWinAngle) override;

    virtual CRuntimeClass* pGetClass();
    virtual bool bIsClass(const CRuntimeClass* pOther);

    CRuntimeClass* pClass = nullptr;
};

// Selects points of objects, for moving or rotating parts of them.
class CRCmdSelArea : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdSelArea)
public:
    explicit CRCmdSelArea(UINT nID);

    void vOnEscape() override;
    void vDrawRubberBand() override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vAfterDocRestored() override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bAllowListSelect() override;

    CGPoint ptWinStart;
    CGPoint ptWinEnd;
    BOOL bButtonDown = 0;
};

// Whether the getter gives every object of the array the same 32-bit value;
// empty entries are skipped, and an array without objects answers true.
using PFN_INT_GETTER = int (CRObject::*)();
bool bSameValue(PFN_INT_GETTER pfnGetter, const CObArray& aObjects);

// The text of a command for the input bar's prompt: its menu text.
void vShowCommandText(UINT nCommandId, UINT nMenuId);
