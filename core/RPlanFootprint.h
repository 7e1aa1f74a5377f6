// The plan footprint of the objects that carry decking: the four corners of
// a wall, the plan points of a member. While the cache is open each object's
// footprint is made once and kept.
#pragma once

class CGPointArray;
class CRObject;

// Empty for objects that have none; the array belongs to the cache while it
// is open, else to the next call.
const CGPointArray* pGetPlanFootprint(CRObject* pObject);
// An open cache is cleared first.
void vBeginFootprintCache();
void vEndFootprintCache();

// Closes the cache when the scope is left, also by an exception.
class CRFootprintCacheScope
{
public:
    CRFootprintCacheScope() { vBeginFootprintCache(); }
    ~CRFootprintCacheScope() { vEndFootprintCache(); }
    CRFootprintCacheScope(const CRFootprintCacheScope&) = delete;
    CRFootprintCacheScope& operator=(const CRFootprintCacheScope&) = delete;
};
