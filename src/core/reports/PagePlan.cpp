/*
 * Derives a report's page layout from the page size and row count.
 */
#include "core/reports/PagePlan.h"

#include <algorithm>

PagePlan PlanPages(int W, int H, int rows)
{
    PagePlan plan;
    plan.W = W;
    plan.H = H;
    plan.M = W / 20;
    plan.T = H / 12;
    plan.L = W <= H ? 50 : 30;
    plan.h = (H - 2 * plan.T) / plan.L;
    // In portrait, 101 rows give (101 + 49) / 50 = 3 pages; 0 rows give 49 / 50 = 0, raised to 1.
    plan.pages = std::max((std::max(rows, 0) + plan.L - 1) / plan.L, 1);
    return plan;
}
