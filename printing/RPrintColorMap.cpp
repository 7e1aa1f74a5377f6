#include "printing/RPrintColorMap.h"

#include "platform/afx/AfxArchive.h"

void CRPrintColorMap::Serialize(CArchive& ar)
{
    // A read replaces what the record held: a second load must not merge.
    if (!ar.IsStoring())
        m_map.RemoveAll();
    m_map.Serialize(ar);
}
