// One loose timber piece entered by hand for the batched cutting bill: not
// drawn on the plan, but cut and picked with the project's members.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

class CArchive;
class CKapDoc;

class CRSepPiece : public CObject
{
    DECLARE_SERIAL(CRSepPiece)
public:
    CRSepPiece() = default;

    // The document behind the archive gives the format version.
    void Serialize(CArchive& ar) override;
    void vWriteIni(CKapDoc* pDoc, LPCTSTR pszSection, LPCTSTR pszFile) const;

    CString m_strMark;
    // The member kind whose timber series the piece uses, -1 none.
    short m_nMemberKind = -1;
    short m_nQuantity = 0;
    short m_nProductionSet = 1;
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    double m_dLength = 0.0;
    double m_dGrossLength = 0.0;
    CString m_strGrade;
};
