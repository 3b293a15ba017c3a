#pragma once

// The page plan of a printed report: margins, lines per page, line height
// and page count for a page W by H device pixels holding a list of rows.
// The table itself comes from ReportList::PrintPageRows, which places its
// rows by the same T and h. Pure, any thread.

struct PagePlan {
    int W = 0;     // page width
    int H = 0;     // page height
    int M = 0;     // left margin, and the gap right of W - M
    int T = 0;     // top margin
    int L = 0;     // lines per page: 50 portrait, 30 landscape
    int h = 0;     // line height
    int pages = 1; // at least one, even for no rows

    // The first list row printed on page p (1-based).
    int firstRow(int page) const { return (page - 1) * L; }
    // Top of the band that holds the footer, T + (L + 2) h.
    int footerTop() const { return T + (L + 2) * h; }
};

// All divisions integer and truncating; pages rounded up.
PagePlan PlanPages(int W, int H, int rows);
