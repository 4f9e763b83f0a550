// The plasma fractal of a wilderness area, whole or only along one edge of it.
#include <algorithm>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/wilderness.h"
#include "foundation/check.h"
#include "foundation/random.h"

namespace {

int height_at(int x, int y) {
    return cave_grid[y][x].feat;
}

void set_height(int x, int y, int v, int top) {
    cave_grid[y][x].feat = static_cast<byte>(v < 0 ? 0 : v > top ? top : v);
}

void set_centre(const rand_divisor& r, int a, int b, int c, int d, int x, int y, int roughness, int top) {
    int s = a + b + c + d;
    int v = rand_div_draw(r) - roughness + s / 4 + (s % 4 > 1 ? 1 : 0);
    set_height(x, y, v, top);
}

void set_edge(const rand_divisor& r, int a, int b, int c, int x, int y, int roughness, int top) {
    int s = a + b + c;
    int v = rand_div_draw(r) - roughness + s / 3 + (s % 3 ? 1 : 0);
    set_height(x, y, v, top);
}

// One rectangle's own work: its centre, then the middles of its four sides.
void divide_step(const rand_divisor& r, int x1, int y1, int x2, int y2, int top, int roughness) {
    int xm = x1 + (x2 - x1) / 2, ym = y1 + (y2 - y1) / 2;
    set_centre(r, height_at(x1, y1), height_at(x1, y2), height_at(x2, y1), height_at(x2, y2), xm, ym,
               roughness, top);
    int c = height_at(xm, ym);
    set_edge(r, height_at(x1, y1), height_at(x2, y1), c, xm, y1, roughness, top);
    set_edge(r, height_at(x2, y1), height_at(x2, y2), c, x2, ym, roughness, top);
    set_edge(r, height_at(x2, y2), height_at(x1, y2), c, xm, y2, roughness, top);
    set_edge(r, height_at(x1, y2), height_at(x1, y1), c, x1, ym, roughness, top);
}

void divide_all(const rand_divisor& r, int x1, int y1, int x2, int y2, int top, int roughness) {
    if (x1 + 1 >= x2) return;
    divide_step(r, x1, y1, x2, y2, top, roughness);
    int xm = x1 + (x2 - x1) / 2, ym = y1 + (y2 - y1) / 2;
    divide_all(r, x1, y1, xm, ym, top, roughness);
    divide_all(r, xm, y1, x2, ym, top, roughness);
    divide_all(r, x1, ym, xm, y2, top, roughness);
    divide_all(r, xm, ym, x2, y2, top, roughness);
}

const int draws_per_step = 5;

// The rectangles of the area's fractal in the order they are worked, with what each subtree draws.
// Which of them one edge depends on is found once by following the reads back from the edge: the
// recursion is the same for every seed, only the heights differ.
struct plasma_node {
    s16 x1, y1, x2, y2;
    u32 size;  // nodes in the subtree, this one included
    u32 draws; // draws of the subtree
};

struct edge_plan {
    std::vector<bool> own;    // the node's own work is needed
    std::vector<bool> any;    // some node of its subtree is
    std::vector<int> initial; // grids read before anything writes them, as y * MAX_WID + x
};

struct area_plan {
    std::vector<plasma_node> nodes;
    edge_plan edges[4];
};

u32 list_nodes(std::vector<plasma_node>& nodes, int x1, int y1, int x2, int y2) {
    size_t at = nodes.size();
    nodes.push_back({s16(x1), s16(y1), s16(x2), s16(y2), 1, 0});
    if (x1 + 1 >= x2) return 0;
    int xm = x1 + (x2 - x1) / 2, ym = y1 + (y2 - y1) / 2;
    u32 draws = draws_per_step;
    draws += list_nodes(nodes, x1, y1, xm, ym);
    draws += list_nodes(nodes, xm, y1, x2, ym);
    draws += list_nodes(nodes, x1, ym, xm, y2);
    draws += list_nodes(nodes, xm, ym, x2, y2);
    nodes[at].size = u32(nodes.size() - at);
    nodes[at].draws = draws;
    return draws;
}

bool on_edge(plasma_edge_side side, int x, int y) {
    switch (side) {
    case PLASMA_EDGE_TOP:
        return y == WILD_AREA_TOP;
    case PLASMA_EDGE_BOTTOM:
        return y == WILD_AREA_BOTTOM;
    case PLASMA_EDGE_LEFT:
        return x == WILD_AREA_LEFT;
    default:
        return x == WILD_AREA_RIGHT;
    }
}

// Backwards through the steps: a step is needed when it writes a grid whose value is still wanted
// later; its reads (the rectangle's corners) are wanted before it.
edge_plan plan_edge(const std::vector<plasma_node>& nodes, plasma_edge_side side) {
    std::vector<bool> wanted(size_t(MAX_HGT) * MAX_WID);
    for (int y = WILD_AREA_TOP; y <= WILD_AREA_BOTTOM; y++)
        for (int x = WILD_AREA_LEFT; x <= WILD_AREA_RIGHT; x++)
            wanted[size_t(y * MAX_WID + x)] = on_edge(side, x, y);
    edge_plan plan;
    plan.own.assign(nodes.size(), false);
    plan.any.assign(nodes.size(), false);
    for (size_t k = nodes.size(); k-- > 0;) {
        const plasma_node& n = nodes[k];
        if (n.x1 + 1 >= n.x2) continue;
        int xm = n.x1 + (n.x2 - n.x1) / 2, ym = n.y1 + (n.y2 - n.y1) / 2;
        const int writes[5] = {ym * MAX_WID + xm, n.y1 * MAX_WID + xm, ym * MAX_WID + n.x2,
                               n.y2 * MAX_WID + xm, ym * MAX_WID + n.x1};
        bool needed = false;
        for (int w : writes)
            needed = needed || wanted[size_t(w)];
        if (!needed) continue;
        plan.own[k] = true;
        for (int w : writes)
            wanted[size_t(w)] = false;
        for (int y : {n.y1, n.y2})
            for (int x : {n.x1, n.x2})
                wanted[size_t(y * MAX_WID + x)] = true;
    }
    // A subtree is needed when any of its nodes is: the later nodes of a pre-order are its subtrees.
    for (size_t k = nodes.size(); k-- > 0;) {
        bool any = plan.own[k];
        for (size_t c = k + 1; !any && c < k + nodes[k].size; c += nodes[c].size)
            any = plan.any[c];
        plan.any[k] = any;
    }
    const int corners[4] = {
        WILD_AREA_TOP * MAX_WID + WILD_AREA_LEFT, WILD_AREA_TOP * MAX_WID + WILD_AREA_RIGHT,
        WILD_AREA_BOTTOM * MAX_WID + WILD_AREA_LEFT, WILD_AREA_BOTTOM * MAX_WID + WILD_AREA_RIGHT};
    for (int i = 0; i < MAX_HGT * MAX_WID; i++)
        if (wanted[size_t(i)] && std::find(corners, corners + 4, i) == corners + 4) plan.initial.push_back(i);
    return plan;
}

const area_plan& the_area_plan() {
    static const area_plan plan = [] {
        area_plan p;
        list_nodes(p.nodes, WILD_AREA_LEFT, WILD_AREA_TOP, WILD_AREA_RIGHT, WILD_AREA_BOTTOM);
        for (int side = 0; side < 4; side++)
            p.edges[side] = plan_edge(p.nodes, plasma_edge_side(side));
        return p;
    }();
    return plan;
}

// The whole recursion in order, doing the needed steps and drawing past the rest.
void divide_edge(const rand_divisor& r, const area_plan& a, const edge_plan& e, u32& k, int top,
                 int roughness) {
    u32 node = k;
    const plasma_node& n = a.nodes[node];
    if (n.x1 + 1 >= n.x2) {
        k++;
        return;
    }
    if (!e.any[node]) {
        rand_div_skip(r, n.draws);
        k += n.size;
        return;
    }
    if (e.own[node])
        divide_step(r, n.x1, n.y1, n.x2, n.y2, top, roughness);
    else
        rand_div_skip(r, draws_per_step);
    k++;
    for (int child = 0; child < 4; child++)
        divide_edge(r, a, e, k, top, roughness);
}

} // namespace

void plasma_set_centre(int a, int b, int c, int d, int x, int y, int roughness, int top) {
    set_centre(rand_div_prepare(2 * roughness + 1), a, b, c, d, x, y, roughness, top);
}

void plasma_set_edge(int a, int b, int c, int x, int y, int roughness, int top) {
    set_edge(rand_div_prepare(2 * roughness + 1), a, b, c, x, y, roughness, top);
}

void plasma_divide(int x1, int y1, int x2, int y2, int top, int roughness) {
    divide_all(rand_div_prepare(2 * roughness + 1), x1, y1, x2, y2, top, roughness);
}

void plasma_divide_edge(plasma_edge_side side, int top, int roughness) {
    const area_plan& a = the_area_plan();
    const edge_plan& e = a.edges[side];
    // The whole build reads these as the filler the area starts from.
    for (int i : e.initial)
        cave_grid[i / MAX_WID][i % MAX_WID].feat = WILD_AREA_FILL;
    u32 k = 0;
    divide_edge(rand_div_prepare(2 * roughness + 1), a, e, k, top, roughness);
    VYRE_ASSERT(k == a.nodes.size());
}
