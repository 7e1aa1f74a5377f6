// Placing the objects an import produced: they hang at the cursor like a
// paste, may be mirrored, are put down at a clicked reference point and
// turned by an angle, then enter the project; afterwards the import goes on
// with its next file. The quick mode puts them down with one click.
#pragma once

#include "commands/RCommand.h"
#include "core/GCArray.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"

class C2DDisplayCache;
class CKapView;
class CRTrussMacroParser;

class CRCmdImportPaste : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdImportPaste)
public:
    // The file path names the import in the input field; the add mode is
    // the script's import-as value (0 puts the objects in the background).
    CRCmdImportPaste(UINT nID, const CString& strFilePath, BYTE bQuick, int nAddMode);
    ~CRCmdImportPaste() override;

    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnTab() override;
    void vOnBackspace() override;
    void vOnCalculator() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDo() override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vOnInputSelChange() override;

    CGPoint m_ptPlacement;
    CGPoint m_ptCursor;
    double m_dAngle = 0.0;
    CRSelAr m_aPasted;
    CRObAr m_aReconnect;
    int m_nMirror = 0;
    BYTE m_bQuick = 0;
    short m_nMarkCheck = 0;
    int m_nAddMode = 0;
    BYTE m_bRedrawAll = 0;
    // The import's truss macro blocks, taken over from the list they came
    // in: they run once the objects are put down, moved as far as the
    // objects were, and go with the command when nothing is put down.
    void vTakeMacros(CGCArray<CRTrussMacroParser>& aMacros);
    CGCArray<CRTrussMacroParser> m_aMacros;

private:
    void vDrawPreview();
    void vMovePasted(double dx, double dy);
    void vRotatePasted(double dTurn);
    // The recorded preview while it still shows the set, else none.
    C2DDisplayCache* pGetPreviewCache() const;
    void vCommit();
    void vDeletePasted();
    // Hands back to the import, which takes its next file or ends this command.
    void vContinueImport();

    void vApplyMacros();

    BYTE m_bCommitted = 0;
    // The view whose second cache holds the recorded preview.
    CKapView* m_pPreviewView = nullptr;
    // Where the clipboard's reference point lay when the objects were taken.
    CGPoint m_ptBoardReference;
};
