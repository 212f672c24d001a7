"use strict";
// The board: the counts as each run arrives (Server-Sent Events), the results once the
// teacher reveals them. The teacher's token comes in the link's fragment, which the
// browser never sends; every request carries it in a header (the event stream, which
// cannot, in its address).
const token = decodeURIComponent(location.hash.slice(1));
const byId = (id) => document.getElementById(id);
let shownVersion = -1;

function say(text) {
    byId("state").textContent = text;
}

function show(state) {
    byId("guessed").textContent = state.guessed;
    byId("ran").textContent = state.ran;
    byId("reveal").hidden = state.revealed;
    if (state.revealed && typeof state.html === "string" && state.version !== shownVersion) {
        // Made by classboard, every outside text in it escaped.
        byId("results").innerHTML = state.html;
        shownVersion = state.version;
    }
    document.body.dataset.revealed = String(state.revealed);
    document.body.dataset.version = String(state.version);
}

async function refresh() {
    try {
        const answer = await fetch("/api/board", {
            headers: {"X-Board-Token": token},
            cache: "no-store",
        });
        const state = await answer.json();
        if (!answer.ok) {
            say(state.message);
            return;
        }
        show(state);
    } catch (error) {
        say("Tablica nie odpowiada: " + error.message);
    }
}

async function post(path) {
    try {
        const answer = await fetch(path, {method: "POST", headers: {"X-Board-Token": token}});
        const reply = await answer.json();
        say(reply.message);
        return answer.ok;
    } catch (error) {
        say("Tablica nie odpowiada: " + error.message);
        return false;
    }
}

function listen() {
    const events = new EventSource("/api/board/events?token=" + encodeURIComponent(token));
    events.onopen = () => {
        say("");
        refresh();
    };
    events.onmessage = (event) => {
        const state = JSON.parse(event.data);
        if (state.revealed) {
            refresh();
        } else {
            show(state);
        }
    };
    events.onerror = () => say("Połączenie z tablicą przerwane; łączę ponownie…");
}

// A point of the class chart links to its machine's row of the class table. Followed, the
// link would put the row's name in the address in place of the token (and a reload would
// then lose the board), so the row is shown here instead: marked, and scrolled to.
byId("results").addEventListener("click", (event) => {
    const link = event.target.closest("a[href^='#plik-']");
    if (link === null) {
        return;
    }
    event.preventDefault();
    const row = document.getElementById(link.getAttribute("href").slice(1));
    if (row === null) {
        return;
    }
    for (const chosen of document.querySelectorAll("tr.chosen")) {
        chosen.classList.remove("chosen");
    }
    row.classList.add("chosen");
    row.scrollIntoView({block: "center"});
});

byId("reveal").addEventListener("click", async () => {
    if (await post("/api/board/reveal")) {
        refresh();
    }
});
byId("save").addEventListener("click", () => post("/api/board/save"));
refresh();
listen();
