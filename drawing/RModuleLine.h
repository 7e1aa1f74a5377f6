// A grid line of the building layout: a drawn line with a short label in a
// circle beyond one or both ends. Lines running along the project's
// horizontal direction take one kind of label (letters or numbers), the
// others the other kind; automatic labels are given again in order along
// the building whenever lines are added or the settings change.
#pragma once

#include "drawing/RLine.h"

class CKapDoc;
class CObArray;
class CRModuleLineSettings;
class CStringArray;

class CRModuleLine : public CRLine
{
    DECLARE_SERIAL(CRModuleLine)
public:
    // Empty, for reading.
    CRModuleLine() = default;
    // Styled and marked by the document's module-line settings, label "A".
    CRModuleLine(CKapDoc* pDoc, const CGPoint& ptStart, const CGPoint& ptEnd);
    ~CRModuleLine() override = default;

    void Serialize(CArchive& ar) override;
    int bEditProperties(CRSelAr* pSelection) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;

    // Within 45 degrees of the settings' horizontal direction, either way.
    bool bIsHorizontal(const CRModuleLineSettings& settings);
    bool bIsVertical(const CRModuleLineSettings& settings) { return !bIsHorizontal(settings); }
    void vInitMarks(const CRModuleLineSettings& settings);
    // The next label of the line's kind that no line of its orientation
    // holds, whether automatic labels are on or not.
    void vAssignLabel(CKapDoc* pDoc);
    CString strGetLabel() const { return m_strLabel; }
    void vDrawMark(CDC* pDC, CRDrawContext* pContext, const CRModuleLineSettings& settings, const CGPoint& ptMark);

    CString m_strLabel;
    bool m_bMarkStart = false;
    bool m_bMarkEnd = false;
    // A line that is not automatic keeps its label, which no automatic line
    // then takes.
    bool m_bAutoLabel = true;
};

// Gives every automatic module line of the document its label afresh, in
// order along the building; nothing while automatic labels are off.
void vRenumberModuleLines(CKapDoc* pDoc);
// Ascending by the x of each centre turned by minus dAngle degrees.
void vSortModuleLines(CObArray& aLines, double dAngle);
void vCollectLabels(const CObArray& aLines, bool bVertical, const CRModuleLineSettings& settings,
                    CStringArray& aLabels);
