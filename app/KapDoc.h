// The program's document: one open project.
#pragma once

#include "platform/afx/ui/AfxDoc.h"

#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "drawing/RPickMode.h"
#include "drawing/RSnapMode.h"
#include "project/RCommon.h"

class CKapDoc : public CDocument
{
    DECLARE_DYNCREATE(CKapDoc)
public:
    CKapDoc() = default;
    ~CKapDoc() override;

    // Format version of the project file being read or written; every
    // model class's Serialize compares it with its thresholds.
    short m_nFormatVersion = 0;
    // The structural design code the project is designed to; 4 is DN.
    short eDesignCode = 0;

    // The project-wide settings by index.
    CRCommon* pGetCommon() { return &m_common; }
    short nGetCommonInt(int nIndex) const { return m_common.nGetInt(nIndex); }

    // The selection and the selected object points; the document owns both.
    CRSelAr* pGetSelection() const { return m_pSelection; }
    void vSetSelection(CRSelAr* pSelection);
    CRSelPntAr* pGetSelPntAr() { return &m_aSelPnts; }

    CRObAr* pGetWallAr() { return &m_aWalls; }
    CRObAr* pGetTrussAr() { return &m_aTrusses; }
    CRObAr* pGetMLineAr() { return &m_aMLines; }
    CRObAr* pGetRichTextAr() { return &m_aRichTexts; }
    CRObAr* pGetHelpLineAr() { return &m_aHelpLines; }
    CRObAr* pGetSpaceAr() { return &m_aSpaceLines; }
    CRObAr* pGetHelpCircleAr() { return &m_aHelpCircles; }
    CRObAr* pGetBasicTrussAr() { return &m_aBasicTrusses; }
    CRObAr* pGetBraceAr() { return &m_aBraces; }
    CRObAr* pGetOpeningAr() { return &m_aOpenings; }
    CRDrawingObList* pGetDrawingList(int nList) { return nList == 0 ? &m_lstDrawing : &m_lstDrawing2; }

    // Oversized objects found while adding or reading; the user decides on them.
    void vAddInvalidObject(CRObject* pObject) { bAddUnique(m_aInvalidObjects, pObject); }
    CRObAr* pGetInvalidObjects() { return &m_aInvalidObjects; }

    CRSnapMode* pGetSnapMode() { return &m_snapMode; }
    CRPickMode* pGetPickMode() { return &m_pickMode; }

    // Whether the object is an element of one of the arrays or drawing lists.
    bool bHasObject(const CObject* pObject) const;

private:
    CRSelAr* m_pSelection = new CRSelAr;
    CRSelPntAr m_aSelPnts;
    CRObAr m_aWalls, m_aTrusses, m_aMLines, m_aRichTexts, m_aHelpLines, m_aSpaceLines, m_aHelpCircles,
        m_aBasicTrusses, m_aBraces, m_aOpenings;
    CRDrawingObList m_lstDrawing, m_lstDrawing2;
    CRObAr m_aInvalidObjects;
    CRSnapMode m_snapMode;
    CRPickMode m_pickMode;
    CRCommon m_common;
};

// The current document: the one that batch or test mode forces, else none
// (the active child frame's document once frames exist).
CKapDoc* pGetActiveDoc();
void vSetForcedDoc(CKapDoc* pDoc);
