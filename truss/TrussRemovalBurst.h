// Many trusses leaving one document in a row: the delete command's
// selection, a macro taking back the trusses it made.
#pragma once

#include <memory>

class CKapDoc;
class CString;
class CRTruss;

// While one lives, a truss that leaves its document no longer walks every
// other truss to find those whose load-transfer data or double-truss record
// name it: the trusses that name each are found once, at the first removal,
// by one walk over the document's trusses. Inside it trusses leave the
// document through their vRemove, and only the removals change what the
// trusses name; in case anything else did, the end of the burst takes the
// names of every truss removed out of the trusses that stay, as each removal
// would have, and the quantities of the marks of the trusses removed are
// stored once for each mark. Bursts do not nest: an inner one leaves the work to the outer.
class CRTrussRemovalBurst
{
public:
    explicit CRTrussRemovalBurst(CKapDoc* pDoc);
    ~CRTrussRemovalBurst();
    CRTrussRemovalBurst(const CRTrussRemovalBurst&) = delete;
    CRTrussRemovalBurst& operator=(const CRTrussRemovalBurst&) = delete;

    // The burst running on this thread for the document, or null.
    static CRTrussRemovalBurst* pFor(const CKapDoc* pDoc);
    // The removal's own step: every truss still in the document whose data
    // names the truss lets go of it.
    void vForgetNamesOf(CRTruss* pRemoved);
    // A removal's store of its mark's quantities (while the layout follows)
    // waits for the end of the burst, where each mark's is made once.
    void vStoreQuantitiesOfMarkAtEnd(const CString& strMark);
    // A truss joined the document: the trusses that name others are found
    // again at the next removal.
    void vTrussAdded(const CRTruss* pAdded);
    // A truss left the document by another road than a truss's removal (a
    // basic truss leaving its list): it is no longer among those that name
    // others, and the next removal finds them again without it.
    void vTrussLeft(const CRTruss* pLeft);

private:
    struct SState;
    std::unique_ptr<SState> m_pState;
};
