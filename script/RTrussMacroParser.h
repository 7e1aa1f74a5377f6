// A truss macro block of a design script: which macro, where, with which
// dimensions, switches and parameters, and how its trusses are finished.
// The reader only stores the block; the script import applies it after the
// imported objects were placed.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CKapDoc;
class CRTrussAr;
class CRTrussMacroBas;
class CStdioFile;

class CRTrussMacroParser
{
public:
    CRTrussMacroParser(CKapDoc* pDoc, int nLayer);
    ~CRTrussMacroParser();
    CRTrussMacroParser(const CRTrussMacroParser&) = delete;
    CRTrussMacroParser& operator=(const CRTrussMacroParser&) = delete;

    // Up to "TrussMacroEnd": true; the end of the file first: false.
    bool bReadLine(CStdioFile& file);
    // The block runs its macro at its position moved by the offset, once the
    // imported objects stand in the plan.
    void vApply(const CGPoint& ptOffset);
    // The block's dimensions, switches and parameters, given to the macro.
    void vSetMacroValues(CRTrussMacroBas& macro) const;
    // The macro's trusses take the block's counts, group, layer, chord
    // depths, stubs and horns; the first common truss its gable ladder.
    void vAdjustMacroTrusses(const CRTrussAr& aTrusses) const;

    CKapDoc* m_pDoc;
    int m_nLayer;
    int m_nQtyMain = 1;
    int m_nQty = 1;
    int m_nQtyMainGirder = -1;
    int m_nMacroIndex = -1;
    CGPoint m_ptPos;
    CString m_strGroup;
    double m_adStub[3] = {0.0, 0.0, 0.0};
    double m_adHorn[3] = {0.0, 0.0, 0.0};
    int m_nTCDepth = 0;
    int m_nBCDepth = 0;
    int m_nAdjustAnswer = -1;
    int m_nSupportAnswer = -1;
    int m_nGableCount = 0;
    double m_dGableSpacing = 0.0;
    CStringArray m_aDims;
    CStringArray m_aSwitches;
    CStringArray m_aParams;
    // Owned.
    CObArray m_aMacros;
};
