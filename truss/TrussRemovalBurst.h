// Many trusses leaving one document in a row: the delete command's
// selection, a macro taking back the trusses it made.
#pragma once

#include <cstddef>
#include <memory>

class CKapDoc;
class CString;
class CRTruss;

// While one lives, the trusses that leave the document through their
// vRemove are remembered: in case anything but the removals changed what
// the trusses name, the end of the burst takes the names of every truss
// removed out of the trusses that stay, as each removal would have, and the
// quantities of the marks of the trusses removed are stored once for each
// mark. Bursts do not nest: an inner one leaves the work to the outer.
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
    // A truss joined the document; it may have the place in memory of one
    // removed before.
    void vTrussAdded(const CRTruss* pAdded);

private:
    struct SState;
    std::unique_ptr<SState> m_pState;
};

// In a large house what a removal reads of its truss is long out of the
// processor's caches. The truss about to go asks for its own lines, blocks
// and load-transfer data at once, so that they arrive while its removal
// runs rather than one by one as each is reached; a run of removals, which
// takes its trusses in a known order, also asks for a truss a few places
// further on, which is only named, never read (it may be gone before its
// turn). Nothing is changed.
void vPrefetchForRemoval(const CRTruss* pTruss);
void vPrefetchTrussAhead(const void* pSoon);

// Every truss there is, so that a removal finds the trusses naming the one
// removed without a walk over the project (see vTrussNamesMayHaveGrown).
void vTrussMade(CRTruss* pTruss);
void vTrussDestroyed(CRTruss* pTruss);
// How often the trusses naming others were found by a walk over all of
// them: once after every store of a name, not once per removal.
size_t nTrussNamerFinds();
