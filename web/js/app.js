// The pages' one entry: the address after # names the view.
import { el, showError } from "./dom.js";
import { clientsView } from "./clients.js";
import { clientView } from "./client.js";
import { latest } from "./latest.js";

async function build() {
  const m = location.hash.match(/^#\/c\/([^/]+)\/?([a-z]*)$/);
  showError("");
  let view;
  try {
    view = m ? await clientView(decodeURIComponent(m[1]), m[2]) : await clientsView();
  } catch (e) {
    showError(`The page could not be shown: ${e.message}`);
    view = el("p", {}, el("a", { href: "#/" }, "Back to the clients"));
  }
  return { view, title: m ? `${decodeURIComponent(m[1])} — Quillmere Planner` : "Clients — Quillmere Planner" };
}

// A view still loading when the address changes again is not shown.
const route = latest(build, ({ view, title }) => {
  const main = document.getElementById("view");
  main.replaceChildren(view);
  document.title = title;
  main.focus();
});

window.addEventListener("hashchange", () => route());
route();
