// Which truss stands for a truss mark in a production set. Rebuilt from
// scratch by the document; never updated piecemeal.
#pragma once

#include "platform/afx/AfxColl.h"

class CKapDoc;
class CRTruss;
class CRTrussAr;

class CRProductionSetIndex : public CMapStringToOb
{
public:
    CRProductionSetIndex() = default;
    ~CRProductionSetIndex() override;
    CRProductionSetIndex(const CRProductionSetIndex&) = delete;
    CRProductionSetIndex& operator=(const CRProductionSetIndex&) = delete;

    void vClear();
    // Files the truss under its mark; a truss whose slot is taken loses its
    // index flag and stays out.
    void vAdd(CRTruss* pTruss);
    void vAddNewMark(const CString& strMark, CRTruss* pTruss);
    void vPlaceInSet(CRTrussAr* pArray, CRTruss* pTruss);
    // The truss of the mark in the set; trusses outside the index are
    // chosen by their design-file names.
    CRTruss* pFind(CKapDoc* pDoc, const CString& strMark, short nSet) const;
};
