// Per truss mark, the quantity the truss of that mark had when its quote
// information was last brought up to date; tells which marks are new or
// changed since.
#pragma once

#include "platform/afx/AfxColl.h"

class CKapDoc;
class CRTruss;

// Writes the design files of a truss of the document and of the trusses
// linked to it, with the design links' three option arguments. The
// design-link subsystem registers it at start-up.
using PFN_WRITE_LINKED_DESIGN_FILES = void (*)(CKapDoc* pDoc, CRTruss* pTruss, int nOption1, int nOption2,
                                               int nOption3);
void vSetLinkedDesignFileWriter(PFN_WRITE_LINKED_DESIGN_FILES pfn);

// The trusses of the project (every window's) that have a design file: those
// whose quote information the tracker follows.
void vGetQuotedTrusses(CKapDoc* pDoc, CObArray& aDesigned);

class CRQuoteTracker
{
public:
    explicit CRQuoteTracker(CKapDoc* pDoc);

    void vRecordTruss(CRTruss* pTruss);
    // Records the first truss of the document for each distinct mark.
    void vRecordAll(const CObArray& aTrusses);
    // Appends the design-file names of the marks that are new or whose
    // quantity changed, after writing their design files again.
    void vGetChanged(const CObArray& aTrusses, CStringArray& aChanged);
    // Whether a mark of the trusses is new or changed, as vGetChanged
    // finds them, without writing anything.
    bool bHasChanged(const CObArray& aTrusses) const;
    // Writes the design files of the trusses vGetChanged listed once more.
    void vUpdate(const CStringArray& aDesignNames);
    void vRenameMarks(const CStringList& lstOld, const CStringList& lstNew);
    static CString strMapMark(const CString& strMark, const CStringList& lstOld, const CStringList& lstNew);
    // Each key that is an old mark takes the new mark at the same place.
    static void vRenameKeys(CMapStringToString& map, const CStringList& lstOld, const CStringList& lstNew);

    const CMapStringToString& GetMap() const { return m_mapQuantities; }

private:
    // The marks of the trusses that are new or whose quantity changed.
    void vListChangedMarks(const CObArray& aTrusses, CStringArray& aMarks) const;

    CKapDoc* m_pDoc;
    CMapStringToString m_mapQuantities;
};
