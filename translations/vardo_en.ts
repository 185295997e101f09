<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="it_IT">
<context>
    <name>vardo</name>
    <message>
        <source>Il Parametro richiesto corrisponde ad una marca
Devi tornare indietro</source>
        <translation>The requested parameter matches a brand
You must go back</translation>
    </message>
    <message>
        <source>Il modello selezionato non è supportato dal BesVintra</source>
        <translation>The selected model is not supported by the BesVintra</translation>
    </message>
    <message>
        <source>Il modello selezionato non è supportato dalla famiglia di telecomandi Vintra</source>
        <translation>The selected model is not supported by the Vintra family of remotes</translation>
    </message>
    <message>
        <source>     Tasti Rosa (DTT/SAT) - AV0 e AV1 (TV).</source>
        <translation>     Pink keys (DTT/SAT) - AV0 and AV1 (TV).</translation>
    </message>
    <message>
        <source> COMMERCIALIZZA I TELECOMANDI</source>
        <translation> SELLS THE VARDO UNIVERSAL</translation>
    </message>
    <message>
        <source>(Rosso 1 - Verde 2 - Giallo 3 - Blu 4).</source>
        <translation>(Red 1 - Green 2 - Yellow 3 - Blue 4).</translation>
    </message>
    <message>
        <source>(Rosso banco 1 - Verde banco 2 - Giallo banco 3).</source>
        <translation>(Red bank 1 - Green bank 2 - Yellow bank 3).</translation>
    </message>
    <message>
        <source>(Rosso banco 1 e 3 - Verde banco 2 e 4).</source>
        <translation>(Red banks 1 and 3 - Green banks 2 and 4).</translation>
    </message>
    <message>
        <source>(Rosso banco TV - Verde banco DTT/SAT).</source>
        <translation>(Red bank TV - Green bank DTT/SAT).</translation>
    </message>
    <message>
        <source>(TUTTE LE MARCHE)</source>
        <translation>(ALL BRANDS)</translation>
    </message>
    <message>
        <source>1) Programmazione USB</source>
        <translation>1) USB programming</translation>
    </message>
    <message>
        <source>2 Led luminosi</source>
        <translation>2 lit LEDs</translation>
    </message>
    <message>
        <source>2 fissi senza Commutazione.</source>
        <translation>2 fixed, without switching.</translation>
    </message>
    <message>
        <source>2 senza Commutazione.</source>
        <translation>2 without switching.</translation>
    </message>
    <message>
        <source>2) Programmazione Manuale con Tasti Rosa.</source>
        <translation>2) Manual programming with the Pink keys.</translation>
    </message>
    <message>
        <source>2) Programmazione Manuale con: Tasti Rosa.</source>
        <translation>2) Manual programming with: Pink keys.</translation>
    </message>
    <message>
        <source>3 Led luminosi</source>
        <translation>3 lit LEDs</translation>
    </message>
    <message>
        <source>3 con Commutazione manuale.</source>
        <translation>3 with manual switching.</translation>
    </message>
    <message>
        <source>4 Led luminosi</source>
        <translation>4 lit LEDs</translation>
    </message>
    <message>
        <source>4 con Commutazione manuale.</source>
        <translation>4 with manual switching.</translation>
    </message>
    <message>
        <source>AGGIORNAMENTO</source>
        <translation>UPDATE</translation>
    </message>
    <message>
        <source>ATTENZIONE</source>
        <translation>WARNING</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>Al cambio batterie torna</source>
        <translation>When the batteries are changed it returns</translation>
    </message>
    <message>
        <source>Al termine delle selezioni (si possono caricare da 1 a 4 sezioni) cliccare su &quot;PROGRAMMA&quot; per programmare il telecomando.</source>
        <translation>When the choice is complete (1 to 4 sections can be loaded), click &quot;PROGRAM&quot; to program the remote control.</translation>
    </message>
    <message>
        <source>Avanti</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>BANCHI DI MEMORIA PROGRAMMABILI</source>
        <translation>PROGRAMMABLE MEMORY BANKS</translation>
    </message>
    <message>
        <source>CODICI PRE-IMPOSTATI</source>
        <translation>PRESET CODES</translation>
    </message>
    <message>
        <source>COMBI</source>
        <translation>COMBI</translation>
    </message>
    <message>
        <source>CON QUESTO PROGRAMMA SARETE IN GRADO DI TROVARE IL TELECOMANDO  VARDO PER IL VOSTRO APPARATO. </source>
        <translation>WITH THIS PROGRAM YOU CAN FIND THE VARDO REMOTE CONTROL FOR YOUR DEVICE. </translation>
    </message>
    <message>
        <source>Caratteristiche Tecniche:</source>
        <translation>Technical Specifications:</translation>
    </message>
    <message>
        <source>Cliccando su una casella verrà selezionato il codice visualizzato nella casella &quot;QUARN TV&quot;.</source>
        <translation>Clicking a box selects the code shown in the &quot;QUARN TV&quot; box.</translation>
    </message>
    <message>
        <source>Cliccando sul pulsante &quot;INDIETRO&quot; sarà possibile selezionare un&#x27;altro telecomando e caricarlo su un&#x27;altra sezione.</source>
        <translation>Clicking &quot;BACK&quot; lets you choose another remote control and load it into another section.</translation>
    </message>
    <message>
        <source>Clikka per Selezionare</source>
        <translation>Click to select</translation>
    </message>
    <message>
        <source>DIGIT. TERRESTRE</source>
        <translation>DIGITAL TERRESTRIAL</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>Devi selezionare almeno una casella</source>
        <translation>You must tick at least one box</translation>
    </message>
    <message>
        <source>Devi selezionare una Marca</source>
        <translation>You must choose a brand</translation>
    </message>
    <message>
        <source>E&#x27; possibile avere un ingrandimento cliccando sull&#x27;immagine, si aprirà una finestra con l&#x27;immagine ingrandita, posizionando il mouse sull&#x27;immagine sarà possibile saranno visualizzati i ricambi VARDO corrispondenti</source>
        <translation>Click a picture to enlarge it: a window opens with the enlarged picture; resting the mouse on it shows the matching VARDO replacements</translation>
    </message>
    <message>
        <source>E&#x27; possibile caricare separatamente le quattro sezioni del telecomando.</source>
        <translation>The four sections of the remote control can be loaded separately.</translation>
    </message>
    <message>
        <source>Errore aggiornamento firmware</source>
        <translation>Firmware update error</translation>
    </message>
    <message>
        <source>Errore lettura configurazione</source>
        <translation>Error reading the configuration</translation>
    </message>
    <message>
        <source>Errore lettura dati</source>
        <translation>Error reading the data</translation>
    </message>
    <message>
        <source>Errore lettura delta dati</source>
        <translation>Error reading the data delta</translation>
    </message>
    <message>
        <source>Errore lettura modelli</source>
        <translation>Error reading the models</translation>
    </message>
    <message>
        <source>Errore lettura origine dati</source>
        <translation>Error reading the data origin</translation>
    </message>
    <message>
        <source>Errore lettura versione</source>
        <translation>Error reading the version</translation>
    </message>
    <message>
        <source>Errore programmazione firmware</source>
        <translation>Firmware programming error</translation>
    </message>
    <message>
        <source>FUNZIONE DI AUTO-AGGIORNAMENTO</source>
        <translation>SELF-UPDATE FUNCTION</translation>
    </message>
    <message>
        <source>FUNZIONE PVR (Personal Video Recording)</source>
        <translation>PVR FUNCTION (Personal Video Recording)</translation>
    </message>
    <message>
        <source>File telecomando non trovato</source>
        <translation>Remote control file not found</translation>
    </message>
    <message>
        <source>INOLTRE  SI RISERVA DI MODIFICARE ED AGGIORNARE I DATI SENZA DARNE PREAVVISO.</source>
        <translation>IT ALSO RESERVES THE RIGHT TO CHANGE AND UPDATE THE DATA WITHOUT NOTICE.</translation>
    </message>
    <message>
        <source>INSERIRE MODELLO</source>
        <translation>ENTER THE MODEL</translation>
    </message>
    <message>
        <source>ISTRUZIONI</source>
        <translation>INSTRUCTIONS</translation>
    </message>
    <message>
        <source>Il codice Tv ha solo 5 Tasti.</source>
        <translation>The TV code has only 5 keys.</translation>
    </message>
    <message>
        <source>Il codice Tv ha solo 6 Tasti</source>
        <translation>The TV code has only 6 keys</translation>
    </message>
    <message>
        <source>Il modello selezionato non è supportato dal BestVintra</source>
        <translation>The chosen model is not supported by the BestVintra</translation>
    </message>
    <message>
        <source>Il modello selezionato non è supportato dal Vintra</source>
        <translation>The chosen model is not supported by the Vintra</translation>
    </message>
    <message>
        <source>Il modello selezionato non è supportato dal Vintra e BestVintra</source>
        <translation>The chosen model is not supported by the Vintra and BestVintra</translation>
    </message>
    <message>
        <source>Il tuo modello non è presente, puoi inviarci un sms al nostro numero Whatsapp %1 contentente informazioni quali marca, modello e l&#x27;immagine del telecomando originale</source>
        <translation>Your model is not listed: you can send a message to our WhatsApp number %1 with the brand, the model and a picture of the original remote control</translation>
    </message>
    <message>
        <source>Indietro</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Inserire il modello cercato o parte di esso.</source>
        <translation>Enter the model you are looking for, or part of it.</translation>
    </message>
    <message>
        <source>L&#x27;indirizzo &quot;%1&quot; non è stato aperto: si aprono solo indirizzi web (http o https).</source>
        <translation>The address &quot;%1&quot; was not opened: only web addresses (http or https) are opened.</translation>
    </message>
    <message>
        <source>LED PER BANCO DI MEMORIA UTILIZZATO</source>
        <translation>LED SHOWING THE MEMORY BANK IN USE</translation>
    </message>
    <message>
        <source>La selezione effettuata contiene un numero troppo elevato di modelli&#10;   Ne verranno elencati i primi 1000</source>
        <translation>The selection holds too many models&#10;   The first 1000 are listed</translation>
    </message>
    <message>
        <source>Lettura annullata</source>
        <translation>Reading cancelled</translation>
    </message>
    <message>
        <source>Lettura effettuata con successo</source>
        <translation>Reading completed successfully</translation>
    </message>
    <message>
        <source>Luce Rossa Fissa</source>
        <translation>Steady red light</translation>
    </message>
    <message>
        <source>Luce Rossa Lampeggiante</source>
        <translation>Flashing red light</translation>
    </message>
    <message>
        <source>Luce Verde Fissa</source>
        <translation>Steady green light</translation>
    </message>
    <message>
        <source>Luce Verde Lampeggiante</source>
        <translation>Flashing green light</translation>
    </message>
    <message>
        <source>MODALITA&#x27; DI PROGRAMMAZIONE:</source>
        <translation>PROGRAMMING MODES:</translation>
    </message>
    <message>
        <source>NOTE PARTICOLARI</source>
        <translation>SPECIAL NOTES</translation>
    </message>
    <message>
        <source>Nella sezione inferiore viene selezionato il telecomando da programmare, questa sezione viene usata solo se si dispone del &quot;programmatore telecomandi&quot;. </source>
        <translation>The lower part chooses what to load into the remote control; it is used only with the &quot;remote control programmer&quot;. </translation>
    </message>
    <message>
        <source>Nella sezione media vengono riportati i risultati della ricerca, la scritta &quot;NON DISPONIBILE&quot; significa che non esistono ricambi VARDO per il modello richiesto. </source>
        <translation>The middle part shows the search results; &quot;NOT AVAILABLE&quot; means that there is no VARDO replacement for the requested model. </translation>
    </message>
    <message>
        <source>Nella sezione superiore della finestra vengono riportati i parametri di ricerca</source>
        <translation>The upper part of the window shows the search parameters</translation>
    </message>
    <message>
        <source>Nessuna</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Nessuno.</source>
        <translation>None.</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Non Disp.</source>
        <translation>Not Avail.</translation>
    </message>
    <message>
        <source>Non Disponibile</source>
        <translation>Not Available</translation>
    </message>
    <message>
        <source>Non è possibile effettuare la ricerca su tutte le Marche, senza inserire un modello (o parte di esso).</source>
        <translation>A search in all brands needs a model (or part of one).</translation>
    </message>
    <message>
        <source>Per commutare premi SH + un Colore</source>
        <translation>To switch, press SH + a colour</translation>
    </message>
    <message>
        <source>Per la Marca Selezionata non sono presenti immagini</source>
        <translation>There are no pictures for the chosen brand</translation>
    </message>
    <message>
        <source>Per vedere i ricambi VARDO posizionare il Mouse sull&#x27;immagine</source>
        <translation>To see the VARDO replacements, rest the mouse on the picture</translation>
    </message>
    <message>
        <source>Programmatore non collegato</source>
        <translation>Programmer not connected</translation>
    </message>
    <message>
        <source>Programmazione annullata</source>
        <translation>Programming cancelled</translation>
    </message>
    <message>
        <source>Programmazione eseguita con successo</source>
        <translation>Programming completed successfully</translation>
    </message>
    <message>
        <source>Puoi inserire al massimo 4 caratteri numerici</source>
        <translation>You can enter at most 4 digits</translation>
    </message>
    <message>
        <source>Questa funzione è attiva soltanto per la versione con immagini.</source>
        <translation>This function is available only in the version with pictures.</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SAT</translation>
    </message>
    <message>
        <source>SELEZIONE MARCA</source>
        <translation>CHOOSE THE BRAND</translation>
    </message>
    <message>
        <source>Se al posto dei modelli appare una scritta tipo &quot;-&gt;PHILIPS&quot; significa che la ricerca del modello deve essere fatta selezionando la marca PHILIPS</source>
        <translation>If a line such as &quot;-&gt;PHILIPS&quot; appears instead of models, the model must be searched for under the brand PHILIPS</translation>
    </message>
    <message>
        <source>Se hai ricavato il codice dalle immagini oppure se vuoi scrivere un codice a tua scelta:</source>
        <translation>If you found the code in the pictures, or want to enter a code of your choice:</translation>
    </message>
    <message>
        <source>Se i modelli trovati sono molti, verranno visualizzati i primi 1000</source>
        <translation>If many models are found, the first 1000 are listed</translation>
    </message>
    <message>
        <source>Se il modello che cerchi non è presente nel Nostro elenco invia una richiesta al numero di whatsapp con Marca - Modello e Foto del telecomando originale in tuo possesso</source>
        <translation>If the model you are looking for is not in our list, send a request to the WhatsApp number with Brand - Model and a photo of the original remote control you have</translation>
    </message>
    <message>
        <source>Se non si conosce la marca selezionare &#x27;Tutte le Marche&#x27;, in questo caso è obbligatorio inserire un modello o parte di esso.</source>
        <translation>If you do not know the brand, choose &#x27;All Brands&#x27;: then a model, or part of it, must be entered.</translation>
    </message>
    <message>
        <source>Se non viene inserito nessun modello verranno visualizzati tutti i modelli relativi alla marca selezionata.  </source>
        <translation>If no model is entered, all the models of the chosen brand are listed.  </translation>
    </message>
    <message>
        <source>Se sono disponibili fotografie dei telecomandi originali della marca selezionata, sarà presente il pulsante &quot;Immagini&quot;. </source>
        <translation>If photographs of the original remote controls of the chosen brand are available, the &quot;Pictures&quot; button is shown. </translation>
    </message>
    <message>
        <source>Selezionare il modello interessato e cliccare sul pulsante &quot;AVANTI&quot;</source>
        <translation>Choose the model and click the &quot;NEXT&quot; button</translation>
    </message>
    <message>
        <source>Selezionare la marca dall&#x27;elenco, è possibile semplificare la ricerca della marca scrivendo parte del nome.</source>
        <translation>Choose the brand from the list; typing part of its name makes the brand easier to find.</translation>
    </message>
    <message>
        <source>Si è verificato un errore in fase di cancellazione</source>
        <translation>An error occurred while erasing</translation>
    </message>
    <message>
        <source>Si è verificato un errore in fase di fine messaggi</source>
        <translation>An error occurred at the end of the messages</translation>
    </message>
    <message>
        <source>Si è verificato un errore in fase di programmazione</source>
        <translation>An error occurred while programming</translation>
    </message>
    <message>
        <source>Si.</source>
        <translation>Yes.</translation>
    </message>
    <message>
        <source>Solo con programmatore USB.</source>
        <translation>With the USB programmer only.</translation>
    </message>
    <message>
        <source>TELECOM. COMBI</source>
        <translation>COMBI REMOTE</translation>
    </message>
    <message>
        <source>TELECOMANDI ORIGINALI   </source>
        <translation>ORIGINAL REMOTE CONTROLS   </translation>
    </message>
    <message>
        <source>TELECOMANDO DVD</source>
        <translation>DVD REMOTE CONTROL</translation>
    </message>
    <message>
        <source>TELECOMANDO SAT</source>
        <translation>SAT REMOTE CONTROL</translation>
    </message>
    <message>
        <source>TELECOMANDO TV</source>
        <translation>TV REMOTE CONTROL</translation>
    </message>
    <message>
        <source>TELECOMANDO VCR</source>
        <translation>VCR REMOTE CONTROL</translation>
    </message>
    <message>
        <source>TELEVISORE</source>
        <translation>TELEVISION</translation>
    </message>
    <message>
        <source>Telecomando da programmare non presente</source>
        <translation>No remote control to program in front of the programmer</translation>
    </message>
    <message>
        <source>Troppi dati. Impossibile programmare</source>
        <translation>Too much data. Cannot program</translation>
    </message>
    <message>
        <source>UNIVERSALI VARDO OCCUPANDOSI ANCHE DELLA RICERCA DEI MODELLI.</source>
        <translation>REMOTE CONTROLS AND ALSO LOOKS AFTER FINDING THE MODELS.</translation>
    </message>
    <message>
        <source>VARDO - Telecomandi Universali</source>
        <translation>VARDO - Universal Remote Controls</translation>
    </message>
    <message>
        <source>VARDO NON SI ASSUME ALCUNA RESPONSABILITA&#x27; PER L&#x27;INESATTEZZE CONTENUTE ALL&#x27;INTERNO DEL RUDARIVU.</source>
        <translation>VARDO TAKES NO RESPONSIBILITY FOR INACCURACIES IN THE RUDARIVU.</translation>
    </message>
    <message>
        <source>VIDEORECORDER</source>
        <translation>VIDEO RECORDER</translation>
    </message>
    <message>
        <source>Versione Italiana</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>fai doppio clik sui puntini ….. di tv sat dvd ddt inserisci il codice e spunta la casella a fianco e infine premi su programma.</source>
        <translation>double-click the dots ….. of tv sat dvd ddt, enter the code, tick the box beside it and then press program.</translation>
    </message>
    <message>
        <source>sul colore Rosso di Default.</source>
        <translation>to the default colour, Red.</translation>
    </message>
    <message>
        <source>Verifica non riuscita: il telecomando non contiene quanto scritto</source>
        <translation>Verification failed: the remote does not hold what was written</translation>
    </message>
    <message>
        <source>Impossibile verificare la programmazione</source>
        <translation>The programming could not be verified</translation>
    </message>
    <message>
        <source>Il telecomando non è quello del lavoro da ripristinare</source>
        <translation>This is not the remote of the job to restore</translation>
    </message>
    <message>
        <source>Rimettere il telecomando davanti al programmatore e premere di nuovo PROGRAMMA, oppure ripristinare il lavoro dallo storico</source>
        <translation>Put the remote back in front of the programmer and press PROGRAM again, or restore the job from the history</translation>
    </message>
    <message>
        <source>Niente da ripristinare: il telecomando non è stato toccato</source>
        <translation>Nothing to restore: the remote was not touched</translation>
    </message>
    <message>
        <source>Ripristino incompleto: il telecomando non contiene di nuovo quanto salvato</source>
        <translation>Restore incomplete: the remote does not hold what was saved again</translation>
    </message>
    <message>
        <source>Programmazione interrotta: il telecomando può essere scritto solo in parte</source>
        <translation>Programming interrupted: the remote may be only partly written</translation>
    </message>
    <message>
        <source>Memoria del telecomando simulato non salvata: il telecomando è rimasto com'era</source>
        <translation>The simulated remote's memory was not kept: the remote is as it was</translation>
    </message>
    <message>
        <source>Verifica riuscita: il telecomando contiene quanto scritto</source>
        <translation>Verified: the remote holds what was written</translation>
    </message>
    <message>
        <source>nomi verificati, byte non leggibili</source>
        <translation>names checked, bytes not readable</translation>
    </message>
    <message>
        <source>Il giornale dei lavori non si poteva usare: è stato messo da parte e ne è stato iniziato uno nuovo.</source>
        <translation>The job journal could not be used: it was set aside and a new one started.</translation>
    </message>
    <message>
        <source>Il lavoro non è stato registrato nel giornale dei lavori.</source>
        <translation>The job was not recorded in the job journal.</translation>
    </message>
</context>
</TS>
