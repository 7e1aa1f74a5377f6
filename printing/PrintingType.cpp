/*
 * Tells which types the wizard can print and turns type ids into the key names that ini entries
 * are stored under; a name changed here no longer finds the entries already stored.
 */
#include "printing/PrintingType.h"

bool bIsWizardPrintingType(int nType) { return nType == PRINTING_TYPE_LAYOUT || nType == PRINTING_TYPE_3D; }

CString strGetPrintingTypeKey(int nType)
{
    switch (nType)
    {
    case PRINTING_TYPE_LAYOUT: return "Layout";
    case PRINTING_TYPE_PLM: return "Plm";
    case PRINTING_TYPE_3D: return "3D";
    case PRINTING_TYPE_BATCHED_CUTTING: return "BatchedCutting";
    case PRINTING_TYPE_BATCHED_PROD: return "BatchedProd";
    case PRINTING_TYPE_BATCHED_PROD_VALLEYS: return "BatchedProdValleys";
    case PRINTING_TYPE_CASSETTES: return "Cassettes";
    case PRINTING_TYPE_BATCHED_PICKLIST: return "BatchedPicklist";
    default: return CString();
    }
}
