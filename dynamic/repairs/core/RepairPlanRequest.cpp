/*
 * Keeps one request object for the whole process, made on first use.
 */
#include "repairs/core/RepairPlanRequest.h"

namespace tarvel {

RepairPlanRequest &repair_plan_request()
{
    static RepairPlanRequest request;
    return request;
}

} // namespace tarvel
