// Copy, cut and paste through the program's own clipboard: copies of the
// selected objects with a reference point, kept by the main frame beyond
// the life of a document, and placed again by paste with a mirror choice,
// a reference point and an angle.
#pragma once

#include "commands/RCommand.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxColl.h"

class CKapDoc;

class CRCmdCopy : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdCopy)
public:
    // Takes ownership of the selection copy.
    CRCmdCopy(UINT nID, CRSelAr* pSelection);
    ~CRCmdCopy() override;

    void vOnEscape() override;
    void vOnExecute() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bAllowUndo() override;

    virtual void vCopyToClipboard();

    CRSelAr* pSel = nullptr;
};

class CRCmdCut : public CRCmdCopy
{
    DECLARE_DYNAMIC(CRCmdCut)
public:
    CRCmdCut(UINT nID, CRSelAr* pSelection);

    void vCopyToClipboard() override;
    virtual void vCutToClipboard();
};

class CRCmdPaste : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdPaste)
public:
    enum { STEP_STORED = 4 };
    CRCmdPaste(UINT nID, BYTE bKeepLayers, BYTE bRecordUndo);
    ~CRCmdPaste() override;

    void vOnEscape() override;
    void vOnExecute() override;
    void vOnTab() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDo() override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vOnInputSelChange() override;

    virtual void vStore();
    // XOR on the device: drawn twice the copies are gone again.
    virtual void vDrawCopies(CDC* pDC);
    // The source project's signatures next to the active project's design
    // files, and away again.
    virtual void vCopySignatures();
    virtual void vRemoveSignatures();

    CString strSourcePath;
    CGPoint ptReference;
    CGPoint ptCurrent;
    double dAngle = 0.0;
    CRSelAr aCopies;
    CRObAr aReconnect;
    int nMirror = 0;
    short nTrussFileResult = 0;
    BYTE bKeepLayers = 0;
    CStringArray aDesignNames;
    // Pasted from another project while digital signatures are in use:
    // handed to the truss design program with their source's signatures.
    CObArray aTransfer;

private:
    bool bViewports();
    void vDrawCopiesOnView();
    void vMoveCopies(double dx, double dy);
    void vRotateCopies(double dTurn);
    void vDeleteCopies();
    void vDropUndoStep();
    BYTE bUndoPending = 0;
};

// Tab in a placement: the keyboard focus goes from the input field to the
// main window, or into the field when it is elsewhere.
void vSwapFocusWithInputField();
// The placed objects mirrored in the axis at 90 degrees through the cursor
// when the input field's choice differs from nMirror, which then takes it.
bool bMirrorForChoice(CObArray& aObjects, const CGPoint& ptCursor, int& nMirror);
// Pasted trusses: the design links rebuilt, each design file rewritten and
// its state read again, and with bCheckVariants its variant files checked.
void vRefreshPastedTrusses(CKapDoc* pDoc, const CObArray& aTrusses, bool bCheckVariants = false);
// Dimension lines of the array whose measure points no longer hold are
// deleted and taken out of it.
void vPruneMLines(CObArray& aObjects);
// Rebuilds the joints of the array's objects with their neighbours, one
// connected group at a time; the array ends empty.
void vReconnectObjects(CObArray& aObjects);
