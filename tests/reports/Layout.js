// Injected into a copy of a page: writes down on <body> what a reader at this window's
// width meets. data-wide: elements that reach past the window and are not inside a box
// that scrolls sideways; data-order: "finding-first" when the finding comes before the
// first table; data-boxes: scrolling boxes that the keyboard cannot reach or that have
// no name; data-smallest: the smallest text of a wide picture, in pixels as drawn.
(function () {
  var width = document.documentElement.clientWidth;
  function scrolls(element) {
    for (var e = element.parentElement; e; e = e.parentElement) {
      var overflow = getComputedStyle(e).overflowX;
      if ((overflow === "auto" || overflow === "scroll") && e !== document.body &&
          e !== document.documentElement) {
        return e;
      }
    }
    return null;
  }
  var wide = [];
  document.querySelectorAll("main *").forEach(function (e) {
    var box = e.getBoundingClientRect();
    if (box.width > 0 && box.right > width + 1 && !scrolls(e)) {
      wide.push(e.tagName.toLowerCase() + (e.className && e.className.baseVal === undefined
                                               ? "." + e.className : ""));
    }
  });
  if (document.documentElement.scrollWidth > width + 1) {
    wide.push("page " + document.documentElement.scrollWidth);
  }
  var finding = document.querySelector(".finding");
  var table = document.querySelector("table");
  var first = finding && (!table || (finding.compareDocumentPosition(table) &
                                     Node.DOCUMENT_POSITION_FOLLOWING));
  var boxes = [];
  document.querySelectorAll("div.table, figure").forEach(function (box) {
    var overflow = getComputedStyle(box).overflowX;
    if ((overflow === "auto" || overflow === "scroll") &&
        (box.getAttribute("tabindex") !== "0" ||
         !(box.getAttribute("aria-label") || box.querySelector("figcaption")))) {
      boxes.push(box.tagName.toLowerCase() + " " + (box.getAttribute("aria-label") || ""));
    }
  });
  var smallest = 1000;
  document.querySelectorAll("figure.wide svg").forEach(function (svg) {
    var scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
    svg.querySelectorAll("text").forEach(function (text) {
      smallest = Math.min(smallest, parseFloat(getComputedStyle(text).fontSize) * scale);
    });
  });
  document.body.dataset.wide = wide.slice(0, 8).join(" | ");
  document.body.dataset.order = first ? "finding-first" : "table-first";
  document.body.dataset.boxes = boxes.join(" | ");
  document.body.dataset.smallest = smallest.toFixed(1);
  document.body.dataset.laidOut = "yes";
})();
