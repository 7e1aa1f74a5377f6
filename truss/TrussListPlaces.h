// Where each truss of a list stands while the list is stored: stored links
// name trusses by their places in the document's list, and a scan of the
// list per link made the save of a house of linked members quadratic.
#pragma once

#include <memory>

class CObArray;
class CObject;

class CRTrussListPlaces
{
public:
    // The list must keep its entries while this lives on the thread.
    explicit CRTrussListPlaces(const CObArray& aList);
    ~CRTrussListPlaces();
    CRTrussListPlaces(const CRTrussListPlaces&) = delete;
    CRTrussListPlaces& operator=(const CRTrussListPlaces&) = delete;

    // The first place of the object in the list, as a scan from its start
    // finds it; -1 when the list does not hold it.
    static int nPlaceIn(const CObArray& aList, const CObject* pObject);

private:
    struct SPlaces;
    std::unique_ptr<SPlaces> m_pPlaces;
    const CRTrussListPlaces* m_pOuter;
};
