/*
 * Holds the site's style sheet and its script as two raw string constants; nothing is computed
 * here. Both are tied to the markup by name: the chart's classes, the sortable tables, the heading
 * ids and the data-v values written by the page builders must match the selectors and lookups in
 * these texts, so a rename has to be made on both sides. Whatever stands between the raw string's
 * delimiters is part of the text sent to the browser, including comments and blank lines.
 */
#include "publish/page_assets.h"

namespace publish {

// The media blocks stand last because their rules often have the same weight as the ones they
// replace, and then the later one wins. The chart's text grows to 22px on narrow screens since it
// shrinks with the drawing: at 360 pixels for the 640 units of the viewBox, it shows at about 12.
// A panel's line takes its colour from the class on its group, a circle from its own class. The
// trend line needs fill: none, or the browser would fill the shape under it. In print the wide
// tables stop scrolling, so no column is hidden.
const char* const kStyle = R"CSS(
:root { color-scheme: light; --ink: #1d2a1f; --muted: #5b6b5e; --line: #cfd8cf; --band: #eef4ee; --accent: #1f6f3f; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 60rem; padding: 1rem; font: 16px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, sans-serif; color: var(--ink); background: #fff; }
h1 { font-size: 1.6rem; margin: .2rem 0 .8rem; }
h2 { font-size: 1.2rem; margin: 1.6rem 0 .5rem; border-bottom: 2px solid var(--accent); padding-bottom: .2rem; }
a { color: var(--accent); }
nav { font-size: .95rem; margin-bottom: .5rem; }
nav.site { display: flex; flex-wrap: wrap; gap: .2rem 1rem; }
nav.site a { white-space: nowrap; }
.table-wrap { overflow-x: auto; -webkit-overflow-scrolling: touch; }
table { border-collapse: collapse; width: 100%; font-variant-numeric: tabular-nums; }
th, td { padding: .35rem .6rem; border-bottom: 1px solid var(--line); text-align: left; vertical-align: top; }
td.num, th.num { text-align: right; }
thead th { background: var(--band); white-space: nowrap; }
table.sortable thead th button { font: inherit; font-weight: 600; color: inherit; background: none; border: 0; padding: 0; margin: 0; cursor: pointer; text-align: inherit; }
table.sortable thead th .arrow::after { content: " \2195"; color: var(--muted); font-size: .8em; }
table.sortable thead th[aria-sort="ascending"] .arrow::after { content: " \25B2"; color: var(--ink); }
table.sortable thead th[aria-sort="descending"] .arrow::after { content: " \25BC"; color: var(--ink); }
td.date { white-space: nowrap; }
.standings { margin: -.4rem 0 1rem; font-weight: 600; }
nav.pager { margin: .4rem 0; }
nav.pager a, nav.pager span { margin-right: .3rem; }
form.find { margin: .5rem 0 1rem; }
form.find input { font: inherit; padding: .25rem .4rem; width: min(20rem, 100%); }
form.find ul { margin: .3rem 0; padding-left: 1.2rem; }
tbody tr:nth-child(even) { background: #f8faf8; }
dl.facts { display: grid; grid-template-columns: max-content 1fr; gap: .2rem 1rem; margin: 0 0 1rem; }
dl.facts dt { color: var(--muted); }
dl.facts dd { margin: 0; }
.note { color: var(--muted); font-size: .9rem; }
figure.chart { margin: 1rem 0; }
figure.chart svg { width: 100%; height: auto; max-height: 22rem; display: block; }
.chart .axis { stroke: var(--muted); stroke-width: 1; }
.chart .zero { stroke: var(--line); stroke-dasharray: 4 3; }
.chart .trend { fill: none; stroke-width: 1.5; }
.chart .card-strokes .trend, .chart circle.card-strokes { stroke: #b3452c; }
.chart .card-points .trend, .chart circle.card-points { stroke: #2f6db5; }
.chart circle { fill: #fff; stroke-width: 2; }
.chart text { font-size: 12px; fill: var(--muted); }
.chart .tick, .chart .when.end { text-anchor: end; }
.chart .caption { fill: var(--ink); font-weight: 600; }
figcaption { color: var(--muted); font-size: .9rem; }
@media (max-width: 36rem) {
  body { padding: .6rem; font-size: 15px; }
  th, td { padding: .3rem .35rem; }
  h1 { font-size: 1.3rem; }
  .minor { display: none; }
  thead th { white-space: normal; }
  .chart text { font-size: 22px; }
}
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; color: #000; }
  nav { display: none; }
  a { color: inherit; text-decoration: none; }
  .table-wrap { overflow: visible; }
  table.sortable thead th .arrow::after { content: none; }
  thead { display: table-header-group; }
  tr, figure { break-inside: avoid; }
  tbody tr:nth-child(even) { background: none; }
  h2 { break-after: avoid; }
}
)CSS";

// A column sorts by data-v, or by the cell's text without it, and as numbers only if every value
// is one. Ties keep their present order, so sorting by a second column leaves the first as
// tie-breaker: #sort=a,b clicks a, then b, and b leads. Naming an id twice turns it to descending.
// The search part ends early on pages without the form, and unhides the form where it exists.
// players.js is fetched at the first input and must set window.fairlogPlayers to pairs of number
// and name. A number must match whole, a name in part, ignoring case and accents; of 23 matches,
// 20 are listed.
const char* const kScript = R"JS(
(function () {
  "use strict";
  function sortValue(cell) {
    var v = cell.getAttribute("data-v");
    return v === null ? cell.textContent.trim() : v;
  }
  function isNumber(s) { return s !== "" && !isNaN(Number(s)); }
  function sortBy(th) {
    var table = th.closest("table"), body = table.tBodies[0], col = th.cellIndex;
    var dir = th.getAttribute("aria-sort") === "ascending" ? "descending" : "ascending";
    Array.prototype.forEach.call(th.parentNode.cells, function (c) { c.removeAttribute("aria-sort"); });
    th.setAttribute("aria-sort", dir);
    var rows = Array.prototype.slice.call(body.rows);
    var values = rows.map(function (r) { return sortValue(r.cells[col]); });
    var numeric = values.every(isNumber);
    var order = rows.map(function (r, i) { return i; });
    var sign = dir === "ascending" ? 1 : -1;
    order.sort(function (a, b) {
      var c = numeric ? Number(values[a]) - Number(values[b]) : values[a].localeCompare(values[b]);
      return c !== 0 ? c * sign : a - b;
    });
    var rest = document.createDocumentFragment();
    order.forEach(function (i) { rest.appendChild(rows[i]); });
    body.appendChild(rest);
  }
  document.querySelectorAll("table.sortable thead th").forEach(function (th) {
    var button = document.createElement("button");
    button.type = "button";
    while (th.firstChild) button.appendChild(th.firstChild);
    var arrow = document.createElement("span");
    arrow.className = "arrow";
    arrow.setAttribute("aria-hidden", "true");
    button.appendChild(arrow);
    th.appendChild(button);
    th.addEventListener("click", function () { sortBy(th); });
  });
  var m = /^#sort=([^&]*)/.exec(window.location.hash);
  if (m) {
    decodeURIComponent(m[1]).split(",").forEach(function (id) {
      var th = document.getElementById(id);
      if (th) th.click();
    });
  }

  // The search box: every player's number and name come from players.js.
  var form = document.querySelector("form.find");
  if (!form) return;
  var input = form.querySelector("input"), found = form.querySelector("ul");
  form.hidden = false;
  form.addEventListener("submit", function (e) { e.preventDefault(); });
  function plain(s) { return s.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase(); }
  function show() {
    var players = window.fairlogPlayers, q = plain(input.value.trim());
    found.textContent = "";
    if (!players || q === "") return;
    var shown = 0, more = 0;
    for (var i = 0; i < players.length; i++) {
      var p = players[i];
      if (String(p[0]) !== q && plain(p[1]).indexOf(q) < 0) continue;
      if (shown === 20) { more++; continue; }
      var li = document.createElement("li"), a = document.createElement("a");
      a.href = "players/" + p[0] + ".html";
      a.textContent = p[1] + " (" + p[0] + ")";
      li.appendChild(a);
      found.appendChild(li);
      shown++;
    }
    if (shown === 0) {
      var none = document.createElement("li");
      none.textContent = "No player found";
      found.appendChild(none);
    } else if (more > 0) {
      var rest = document.createElement("li");
      rest.textContent = "and " + more + " more: type more of the name";
      found.appendChild(rest);
    }
  }
  function load() {
    if (window.fairlogPlayers || document.getElementById("player-list")) return show();
    var s = document.createElement("script");
    s.id = "player-list";
    s.src = "players.js";
    s.onload = show;
    document.head.appendChild(s);
  }
  input.addEventListener("input", load);
  if (input.value) load();
})();
)JS";

}  // namespace publish
