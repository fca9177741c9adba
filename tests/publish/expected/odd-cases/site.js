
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
